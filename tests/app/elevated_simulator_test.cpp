// A simulator run as administrator: this program cannot start it, move its window or send it the
// light key, and says so once a run, in the user's language, instead of failing silently.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_fixture.h"
#include "app/texts.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using Reports = std::vector<std::string>;

class ElevatedSimulatorTest : public testing::FrameTest {
 protected:
  // Starts with "Load LFS at start" ticked and the simulator's window found later.
  void StartLoadingLfs(std::string_view language = "1") {
    WriteIniWithLfs(language, "Load LFS at start=1\n");
    Start();
    core.desktop.simulator_window = true;
  }
  // The headlights come on, and the light key is sent a second later.
  void SendLightKey() {
    for (const bool lights : {false, true}) {
      core.Datagram(testing::Gauge(
          {.time = ++time_, .flags = lights ? sim::flags::kHeadlights : std::uint16_t{0}}));
    }
    core.Tick(Timer::tmDauerlicht);
    EXPECT_THAT(core.log.Take(), ::testing::Contains("keydown 0x34"));
  }
  // The user closes every report on screen.
  void CloseReports() { core.dialogs.shown_errors.clear(); }
  const Reports& reports() { return core.dialogs.shown_errors; }

 private:
  std::uint32_t time_ = 0;
};

TEST_F(ElevatedSimulatorTest, AStartThatNeedsAdministratorRightsIsReportedInTheUsersLanguage) {
  for (const auto& [language, text] : {std::pair{"1", SimulatorElevatedText.english},
                                       std::pair{"2", SimulatorElevatedText.german}}) {
    WriteIniWithLfs(language, "Load LFS at start=1\n");
    auto fresh = std::make_unique<HeadlessCore>();
    fresh->environment.folder = folder.Folder();
    fresh->environment.start_outcome = ProcessStart::ElevationRequired;
    fresh->app.FormCreate();
    EXPECT_EQ(fresh->dialogs.shown_errors, Reports{std::string(text)}) << language;
    EXPECT_FALSE(fresh->app.EndRequested()) << "the strip runs on";
  }
}

// The light key fires at every headlight switch-on: a refused one is told once a run, not at
// every key, and not again after a refused start was told.
TEST_F(ElevatedSimulatorTest, ARefusedKeyIsReportedOnceARun) {
  StartLoadingLfs("2");
  SendLightKey();
  EXPECT_TRUE(reports().empty()) << "keys delivered";

  core.desktop.key_delivery = KeyDelivery::Refused;
  SendLightKey();
  EXPECT_EQ(reports(), Reports{std::string(SimulatorElevatedText.german)});
  CloseReports();
  SendLightKey();
  SendLightKey();
  EXPECT_TRUE(reports().empty());
}

TEST_F(ElevatedSimulatorTest, ARefusedStartAndRefusedKeysAreOneReport) {
  core.environment.start_outcome = ProcessStart::ElevationRequired;
  StartLoadingLfs();
  ASSERT_EQ(reports(), Reports{std::string(SimulatorElevatedText.english)});
  CloseReports();
  core.desktop.key_delivery = KeyDelivery::Refused;
  SendLightKey();
  EXPECT_TRUE(reports().empty());
}

// The windows are arranged at the end of the start-up and again from the menu: a window that
// refuses the move is told once a run, with the refused keys.
TEST_F(ElevatedSimulatorTest, ARefusedMoveIsReportedOnceWithRefusedKeys) {
  WriteIniWithLfs("1", "Load LFS at start=1\n");
  core.desktop.simulator_window = true;
  core.desktop.window_move = WindowMove::Refused;
  Start();
  ASSERT_EQ(reports(), Reports{std::string(SimulatorElevatedText.english)});
  CloseReports();
  core.Click(MenuItem::Rearangedisplay1);
  core.desktop.key_delivery = KeyDelivery::Refused;
  SendLightKey();
  EXPECT_TRUE(reports().empty());
}

// A start, a move or a key that fails for another reason (no such file, the window went away) is no
// sign of rights, and stays as silent as before.
TEST_F(ElevatedSimulatorTest, FailuresForOtherReasonsAreNotReported) {
  core.environment.start_outcome = ProcessStart::Failed;
  core.desktop.window_move = WindowMove::Failed;
  StartLoadingLfs();
  core.Click(MenuItem::Rearangedisplay1);
  core.desktop.key_delivery = KeyDelivery::Failed;
  SendLightKey();
  EXPECT_TRUE(reports().empty());
}

}  // namespace
}  // namespace tachlyn
