// The comings and goings around the scripted race, a pure function of the time like the race:
// a spectator connects once the race is over, changes his name and leaves again; in qualifying
// each driver goes back to the pits once his laps are done, the last one of the list leaves the
// race instead; shortly after the restart that follows, all of them join the new race.
//
// The old protocol leaves these out: the dashboard's old tests know its session without them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/race_script.h"

namespace tachlyn::standin {

struct Connection {
  std::uint8_t id = 0;  // 0 is the host
  std::string_view user_name;
  std::string_view player_name;
};
inline constexpr Connection kHost{0, "", "host"};
inline constexpr Connection kSpectator{static_cast<std::uint8_t>(kDrivers.size() + 1), "felix",
                                       "^6Felix"};
inline constexpr std::string_view kSpectatorRenamed = "^6Felix ^7(watching)";

// The connection a driver races from.
[[nodiscard]] constexpr Connection ConnectionOf(std::uint8_t player_index) {
  const Driver& driver = kDrivers.at(player_index);
  return {static_cast<std::uint8_t>(player_index + 1), driver.user_name, driver.player_name};
}

struct PaddockEvent {
  enum class Kind : std::uint8_t { Connect, Rename, Disconnect, ToPits, LeaveRace, JoinRace };
  std::uint32_t at_ms = 0;
  Kind kind = Kind::Connect;
  std::uint8_t player_index = 0;  // ToPits, LeaveRace, JoinRace
};

// The events with from_ms < at_ms <= to_ms, in time order.
[[nodiscard]] std::vector<PaddockEvent> PaddockEventsBetween(std::uint32_t from_ms,
                                                             std::uint32_t to_ms);

// The player indices of the drivers in the race at a time, in the list's order.
[[nodiscard]] std::vector<std::uint8_t> PlayersInRaceAt(std::uint32_t ms);
// The connections at a time: the host, the drivers', and the spectator while he is there.
[[nodiscard]] std::vector<Connection> ConnectionsAt(std::uint32_t ms);

}  // namespace tachlyn::standin
