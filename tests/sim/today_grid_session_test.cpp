// Today's stand-in with a full grid of 48 fed into the real core as from the simulator's InSim
// port, stepped in simulated time: the race, chat of every length, the driver swap and the
// qualifying. The standings show the places around the viewed player, near the back, with the
// best laps the session scripted; no chat line lights a lamp, shows a digit or presses a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/components.h"
#include "headless/headless_core.h"
#include "link/insim_packets.h"
#include "link/simulator.h"
#include "race/driver_table.h"
#include "sim/standin_core.h"
#include "sim/today_responder.h"
#include "support/core_exchange.h"

namespace tachlyn {
namespace {

using standin::Datagram;
using standin::kMostPlayers;
using standin::kViewedPlayer;

class TodayGridSession : public ::testing::Test {
 protected:
  TodayGridSession() {
    core.app.FormCreate();
    core.app.context().state.settings.Protocol = InsimProtocol::Today;
    core.Click(MenuItem::StartconnectiontoLFS1);
    Exchange({});
    idle_captions = Captions();
    idle_pictures = Pictures();
  }

  // Runs the session up to `until_ms` in steps of the stand-in's session timer.
  void RunUntil(std::uint32_t until_ms) {
    while (now < until_ms) {
      now += standin::StandinCore::kSessionStepMs;
      Exchange(responder.Advance(now));
      ExpectNothingFromChat();
    }
  }

  // Hands datagrams to the core from the InSim port and its answers to the stand-in until both
  // are quiet.
  void Exchange(std::vector<Datagram> to_core) {
    testing::Exchange(core, responder, now, std::move(to_core), [this](const Datagram& d) {
      chat_lengths.insert(d[1] == 11 ? d.size() : 0);
    });
  }

  [[nodiscard]] std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const Label label : {Label::lblSpeedFG, Label::lblDrehZahlFG, Label::lblGear,
                              Label::lblGas, Label::lblBremse, Label::lblKupplung}) {
      captions.push_back(core.view.Caption(label));
    }
    return captions;
  }

  [[nodiscard]] std::set<std::size_t> Pictures() const {
    std::set<std::size_t> shown;
    for (std::size_t p = 0; p < kPictureNames.size(); ++p) {
      if (core.view.IsVisible(static_cast<Picture>(p))) shown.insert(p);
    }
    return shown;
  }

  // No gauge record comes in this scenario: every readout and lamp stays as it was, and no key
  // is sent to the simulator. Each fault is told once.
  void ExpectNothingFromChat() {
    if (Captions() != idle_captions) {
      ADD_FAILURE() << "a readout changed at " << now;
      idle_captions = Captions();
    }
    if (Pictures() != idle_pictures) {
      ADD_FAILURE() << "a lamp changed at " << now;
      idle_pictures = Pictures();
    }
    for (const std::string& line : core.log.Take()) {
      EXPECT_EQ(line.rfind("key", 0), std::string::npos) << line << " at " << now;
    }
  }

  // The viewed player's row: its place and best lap as the grid shows them.
  void ExpectViewedRow(std::size_t place, const std::string& name, const std::string& best) {
    const int row = core.view.SelectedRow();
    ASSERT_GE(row, 1);
    EXPECT_EQ(core.view.Cell(0, row), std::to_string(place + 1));
    EXPECT_EQ(core.view.Cell(1, row), name);
    EXPECT_EQ(core.view.Cell(3, row), best);
    EXPECT_EQ(core.view.Cell(0, 1), "1");  // the leader above, then a gap
    EXPECT_EQ(core.view.Cell(0, 2), "...");
  }

  HeadlessCore core;
  standin::today::TodayResponder responder{standin::Scenario::Race, {}, kMostPlayers};
  std::uint32_t now = 0;
  std::vector<std::string> idle_captions;
  std::set<std::size_t> idle_pictures;
  std::set<std::size_t> chat_lengths;
};

std::string Clock(std::uint32_t hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%u:%02u.%02u", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return text;
}

TEST_F(TodayGridSession, TheViewedPlayerNearTheBackWithItsBestLapsAndChatShowsNothing) {
  const standin::CycleTimes& times = standin::TimesOfCycle(kMostPlayers);
  const std::string name = "Chloe Martin";

  // In the race, mid-way: 48 places, the viewed player among the last.
  RunUntil(45000);
  const auto order = standin::RunningOrderAt(now, kMostPlayers);
  const auto place = static_cast<std::size_t>(std::find(order.begin(), order.end(), kViewedPlayer) -
                                              order.begin());
  ASSERT_GT(place, 40U);
  const int row = core.view.SelectedRow();
  ASSERT_GE(row, 1);
  EXPECT_EQ(core.view.Cell(0, row), std::to_string(place + 1));
  EXPECT_EQ(core.view.Cell(1, row), name);

  // At the end of qualifying: the result rows, the viewed player's best lap in both columns
  // (the result time of qualifying is the best lap, not the session time).
  RunUntil(times.second_restart_ms - 100);
  const auto results = standin::ResultsAt(now, kMostPlayers);
  ASSERT_EQ(results.size(), kMostPlayers);
  const auto viewed = std::find_if(results.begin(), results.end(),
                                   [](const auto& r) { return r.player_index == kViewedPlayer; });
  ASSERT_NE(viewed, results.end());
  const auto rank = static_cast<std::size_t>(viewed - results.begin());
  ASSERT_GT(rank, 40U);
  ExpectViewedRow(rank, name, Clock(viewed->best_lap));
  EXPECT_EQ(core.view.Cell(4, core.view.SelectedRow()), Clock(viewed->best_lap));

  // Every length of chat came, those of a gauge record among them.
  EXPECT_TRUE(chat_lengths.contains(92) && chat_lengths.contains(96) && chat_lengths.contains(136));
}

}  // namespace
}  // namespace tachlyn
