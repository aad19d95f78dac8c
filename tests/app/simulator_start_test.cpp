// The simulator started with the program: a window that comes late is still arranged, for a
// minute; a start that wine could not make is told in the user's language, and the strip runs on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "app/texts.h"

namespace tachlyn {
namespace {

using CallList = std::vector<std::string>;

class SimulatorStartTest : public testing::FrameTest {
 protected:
  // Starts with "Load LFS at start" ticked, the simulator's window not there yet.
  void StartLoadingLfs() {
    WriteIniWithLfs("1", "Load LFS at start=1\n");
    Start();
    core.log.Take();
  }
  [[nodiscard]] bool Waiting() const { return core.view.TimerEnabled(Timer::tmFenster); }
  // The clock moves on by `seconds`, then the wait's timer fires.
  void TickAfter(int seconds) {
    core.clock.now.second += seconds % 60;
    core.clock.now.minute += seconds / 60;
    core.Tick(Timer::tmFenster);
  }
  CallList Arranging() { return Calls({"movesim", "raisesim"}); }
};

TEST_F(SimulatorStartTest, AWindowThatComesLateIsArrangedOnceWhenItComes) {
  StartLoadingLfs();
  ASSERT_TRUE(Waiting());
  EXPECT_EQ(core.view.TimerInterval(Timer::tmFenster), 500);
  TickAfter(8);
  EXPECT_TRUE(Arranging().empty());

  core.desktop.simulator_window = true;
  TickAfter(1);
  EXPECT_EQ(Arranging(), (CallList{"movesim -4 -20 1288 939", "raisesim"}));
  EXPECT_FALSE(Waiting());
}

TEST_F(SimulatorStartTest, TheWaitEndsAfterAMinute) {
  StartLoadingLfs();
  TickAfter(59);
  EXPECT_TRUE(Waiting());
  TickAfter(1);
  EXPECT_FALSE(Waiting());
}

// Nothing to wait for: a window already there (arranged by the start-up), no simulator started,
// or a quit begun while waiting.
TEST_F(SimulatorStartTest, NothingIsWaitedForWithoutACause) {
  core.desktop.simulator_window = true;
  StartLoadingLfs();
  EXPECT_FALSE(Waiting());

  WriteIniWithLfs("1", "Load LFS at start=1\n");
  HeadlessCore failed;
  failed.environment.folder = folder.Folder();
  failed.environment.start_outcome = ProcessStart::Failed;
  failed.app.FormCreate();
  EXPECT_FALSE(failed.view.TimerEnabled(Timer::tmFenster));
  WriteIniWithLfs("1", "Load LFS at start=0\n");
  EXPECT_FALSE(StartedCore()->view.TimerEnabled(Timer::tmFenster));

  WriteIniWithLfs("1", "Load LFS at start=1\n");
  auto quitting = StartedCore();
  ASSERT_TRUE(quitting->view.TimerEnabled(Timer::tmFenster));
  quitting->app.Quit1Click();
  EXPECT_FALSE(quitting->view.TimerEnabled(Timer::tmFenster));
}

TEST_F(SimulatorStartTest, AStartThatWineCouldNotMakeIsToldInTheUsersLanguage) {
  struct Case {
    ProcessStart outcome;
    std::string_view language;
    std::string_view text;
  };
  for (const Case& c : {Case{ProcessStart::WineMissing, "1", WineMissingText.english},
                        Case{ProcessStart::WineMissing, "2", WineMissingText.german},
                        Case{ProcessStart::WineFailed, "1", WineFailedText.english},
                        Case{ProcessStart::WineFailed, "2", WineFailedText.german}}) {
    WriteIniWithLfs(c.language, "Load LFS at start=1\n");
    HeadlessCore fresh;
    fresh.environment.folder = folder.Folder();
    fresh.environment.start_outcome = c.outcome;
    fresh.app.FormCreate();
    EXPECT_EQ(fresh.dialogs.shown_errors, std::vector{std::string(c.text)}) << c.text;
    EXPECT_FALSE(fresh.app.EndRequested()) << "the strip runs on";
    EXPECT_FALSE(fresh.view.TimerEnabled(Timer::tmFenster)) << "no window will come";
  }
}

}  // namespace
}  // namespace tachlyn
