// The dashboard connects to today's stand-in while its race runs, in the viewed driver's second
// lap: from the viewed driver's first split on, the gap to every driver ahead is the difference of
// the simulator's elapsed times at that split, as the stand-in's script has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "headless/headless_core.h"
#include "sim/race_script.h"
#include "sim/standin_core.h"
#include "sim/today_responder.h"
#include "support/core_exchange.h"

namespace tachlyn {
namespace {

using standin::Datagram;
using standin::kViewedPlayer;
using standin::RaceEvent;

std::string Clock(std::uint32_t hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%u:%02u.%02u", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return text;
}

// A player name as the grid shows it: without its colour codes.
std::string Shown(std::string_view name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '^') {
      ++i;
    } else {
      shown += name[i];
    }
  }
  return shown;
}

class TodayJoinSession : public ::testing::Test {
 protected:
  TodayJoinSession() {
    core.app.FormCreate();
    core.app.context().state.settings.Protocol = InsimProtocol::Today;
  }

  void RunUntil(std::uint32_t until_ms) {
    while (now < until_ms) {
      now += standin::StandinCore::kSessionStepMs;
      Exchange(responder.Advance(now));
    }
  }

  void Exchange(std::vector<Datagram> to_core) {
    testing::Exchange(core, responder, now, std::move(to_core), [](const Datagram&) {});
  }

  // The difference shown on the row of a driver, or none when the driver is not shown.
  [[nodiscard]] std::optional<std::string> DifferenceOf(std::uint8_t player_index) const {
    const std::string name = Shown(standin::DriverOf(player_index).player_name);
    for (int row = 1; row < kGridRows; ++row) {
      if (core.view.Cell(1, row) == name) return core.view.Cell(5, row);
    }
    return std::nullopt;
  }

  HeadlessCore core;
  standin::today::TodayResponder responder{standin::Scenario::Race};
  std::uint32_t now = 0;
};

TEST_F(TodayJoinSession, GapsAreRightFromTheFirstSplitAfterJoiningARaceInProgress) {
  const auto race = standin::RaceEventsBetween(0, standin::TimesOfCycle().race_over_ms);
  const auto viewed_event = [&](RaceEvent::Kind kind, std::uint16_t laps_done) {
    return *std::find_if(race.begin(), race.end(), [&](const RaceEvent& e) {
      return e.kind == kind && e.player_index == kViewedPlayer && e.laps_done == laps_done &&
             (kind != RaceEvent::Kind::Split || e.split == 1);
    });
  };
  // Connected a second after the viewed driver's first lap.
  const RaceEvent first_lap = viewed_event(RaceEvent::Kind::Lap, 1);
  RunUntil(first_lap.at_ms + 1000);
  core.Click(MenuItem::StartconnectiontoLFS1);
  Exchange({});

  // Just after the viewed driver's first split of the next lap and the node positions after it.
  const RaceEvent split = viewed_event(RaceEvent::Kind::Split, 1);
  RunUntil(split.at_ms + 600);
  int ahead = 0;
  for (const RaceEvent& e : race) {
    if (e.kind != RaceEvent::Kind::Split || e.split != 1 || e.laps_done != split.laps_done ||
        e.player_index == kViewedPlayer || e.at_ms > split.at_ms) {
      continue;
    }
    ++ahead;
    EXPECT_EQ(DifferenceOf(e.player_index), "-" + Clock(split.elapsed - e.elapsed))
        << standin::DriverOf(e.player_index).player_name;
  }
  EXPECT_GT(ahead, 0);
  EXPECT_EQ(DifferenceOf(kViewedPlayer), "");
}

}  // namespace
}  // namespace tachlyn
