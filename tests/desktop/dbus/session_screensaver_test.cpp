// The screensaver of the Linux desktop on a private session bus whose screensaver service is the
// stand-in (screensaver_standin.py, started by with_screensaver_standin.sh): the core's
// "Prevent screensaver" takes and gives back the desktop's inhibition.
#include "desktop/dbus/session_screensaver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/screensaver.h"
#include "desktop/x11/x11_desktop.h"
#include "headless/headless_core.h"

namespace tachlyn {
namespace {

// The lines the stand-in logged after its "ready".
std::vector<std::string> StandinLog() {
  std::ifstream file(qEnvironmentVariable("SCREENSAVER_LOG").toStdString());
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line != "ready") lines.push_back(line);
  }
  return lines;
}

class SessionScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("SCREENSAVER_LOG"))
        << "run with with_screensaver_standin.sh on a private session bus";
  }

  // No X server: only the desktop's service is there, as under XWayland, which has no screen
  // saver of its own.
  std::unique_ptr<Desktop> desktop =
      CreateX11Desktop("unix:65000", std::make_unique<SessionScreenSaver>());
  ScriptedPlatform platform;
  RecordingView view{platform.log};
  Context context{Ports{view, platform.link, *desktop, platform.dialogs, platform.clock,
                        platform.environment, platform.second_screen}};
  Screensaver screensaver{context};
};

// Tick, untick, tick again and the restore of the shutdown: each tick takes an inhibition, each
// untick and the restore give it back; the state at start counts the service as an active
// screensaver, so the restore gives the inhibition back even where X has none.
TEST_F(SessionScreenSaverTest, TickUntickAndQuitTakeAndGiveBackTheInhibition) {
  screensaver.SaveScreensaverState();
  EXPECT_TRUE(desktop->ScreensaverActive());
  screensaver.Preventscreensaver1Click();
  EXPECT_EQ(StandinLog(), (std::vector<std::string>{"inhibit 1 Tachlyn: Prevent screensaver"}));
  screensaver.Preventscreensaver1Click();
  screensaver.Preventscreensaver1Click();
  screensaver.RestoreScreensaverState();
  EXPECT_EQ(StandinLog(),
            (std::vector<std::string>{"inhibit 1 Tachlyn: Prevent screensaver", "uninhibit 1",
                                      "inhibit 2 Tachlyn: Prevent screensaver", "uninhibit 2"}));
}

}  // namespace
}  // namespace tachlyn
