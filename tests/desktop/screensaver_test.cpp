#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless_core.h"

namespace tachlyn {
namespace {

using Lines = std::vector<std::string>;

// The screensaver logic against a desktop whose features are set per test, recorded at start.
class ScreensaverTest : public ::testing::Test {
 protected:
  void Start(bool screensaver, bool low_power, bool power_off) {
    core.desktop.screensaver = screensaver;
    core.desktop.low_power = low_power;
    core.desktop.power_off = power_off;
    screensaver_.SaveScreensaverState();
  }
  void Click() { screensaver_.Preventscreensaver1Click(); }
  [[nodiscard]] bool Ticked() const {
    return core.app.context().ticks.IsTicked(MenuItem::Preventscreensaver1);
  }
  [[nodiscard]] bool Setting() const {
    return core.app.context().state.settings.PreventScreensaver;
  }

  HeadlessCore core;
  Screensaver screensaver_{core.app.context()};
};

// The display is kept on while the item is ticked and let go when it is unticked.
TEST_F(ScreensaverTest, TickingSwitchesAllOffInOrderAndUntickingRestoresOnlyWhatWasActive) {
  Start(true, false, false);
  Click();
  EXPECT_TRUE(Ticked());
  EXPECT_TRUE(Setting());
  EXPECT_EQ(core.log.Take(),
            (Lines{"screensaver off", "lowpower off", "poweroff off", "display kept on"}));

  Click();
  EXPECT_FALSE(Ticked());
  EXPECT_FALSE(Setting());
  EXPECT_EQ(core.log.Take(), (Lines{"screensaver on", "display free"}));
  EXPECT_FALSE(core.desktop.low_power);
  EXPECT_FALSE(core.desktop.power_off);
}

TEST_F(ScreensaverTest, RestoreSwitchesOnInItsOrderAndNeverSwitchesOff) {
  Start(true, true, true);
  screensaver_.RestoreScreensaverState();
  EXPECT_EQ(core.log.Take(),
            (Lines{"screensaver on", "lowpower on", "poweroff on", "display free"}));

  Start(false, false, false);
  core.desktop.power_off = true;  // switched on by the user during the run
  screensaver_.RestoreScreensaverState();
  EXPECT_EQ(core.log.Take(), Lines{"display free"});
  EXPECT_TRUE(core.desktop.power_off);
}

TEST_F(ScreensaverTest, TheStateIsRecordedOnceAtStartNotAtEachTick) {
  Start(false, true, false);
  core.desktop.screensaver = true;  // the user switches it on during the run
  Click();
  Click();
  EXPECT_FALSE(core.desktop.screensaver);
  EXPECT_TRUE(core.desktop.low_power);
}

// A start with PreventScreensaver set ticks the item and switches the features off at once,
// after their state was recorded; unticking then brings back what was active.
TEST_F(ScreensaverTest, AStartWithTheSettingOnSwitchesTheFeaturesOff) {
  Start(true, true, true);
  core.app.context().state.settings.PreventScreensaver = true;
  core.app.context().ticks.Tick(MenuItem::Preventscreensaver1);
  screensaver_.DisableScreensaver();
  EXPECT_FALSE(core.desktop.screensaver || core.desktop.low_power || core.desktop.power_off);

  Click();
  EXPECT_FALSE(Ticked());
  EXPECT_TRUE(core.desktop.screensaver && core.desktop.low_power && core.desktop.power_off);
}

// An end of the program without the shutdown puts back only what the program switched off.
TEST_F(ScreensaverTest, AnEndWithoutShutdownRestoresOnlyWhatTheProgramSwitchedOff) {
  struct Case {
    const char* what;
    int clicks;  // of the menu item: odd leaves the features switched off
    Lines restored;
  };
  const Case cases[] = {
      {"never switched off", 0, {}},
      {"switched off", 1, {"screensaver on", "lowpower on", "display free"}},
      {"switched off and back on", 2, {}},
      {"switched off again", 3, {"screensaver on", "lowpower on", "display free"}},
  };
  for (const Case& c : cases) {
    HeadlessCore fresh;
    fresh.desktop.screensaver = true;
    fresh.desktop.low_power = true;
    Screensaver screensaver{fresh.app.context()};
    screensaver.SaveScreensaverState();
    for (int i = 0; i < c.clicks; ++i)
      screensaver.Preventscreensaver1Click();
    fresh.log.Take();
    screensaver.RestoreIfSwitchedOff();
    EXPECT_EQ(fresh.log.Take(), c.restored) << c.what;
    screensaver.RestoreIfSwitchedOff();
    EXPECT_TRUE(fresh.log.Take().empty()) << c.what << ": restored once only";
  }
}

}  // namespace
}  // namespace tachlyn
