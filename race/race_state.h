// The race information the old protocol's packets build up and the standings grid reads.
#pragma once

#include <cstdint>

#include "race/driver_table.h"
#include "race/results.h"

namespace tachlyn {

struct RaceState {
  DriverTable drivers;
  ResultList results;
  std::int32_t SplitStage = 0;    // timing point the viewed player passed last: 0 finish, 1..3
  std::int32_t RaceMode = 0;      // from STA packets in session; 2 is qualifying
  std::int32_t ViewedPlayer = 0;  // PlayerIndex of the viewed player, from STA packets in session

  // The viewed player's driver, or nullptr when that player has no live entry.
  [[nodiscard]] const DriverRecord* ViewedDriver() const {
    return drivers.LiveDriver(ViewedPlayer);
  }
};

}  // namespace tachlyn
