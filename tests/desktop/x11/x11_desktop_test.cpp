// Xlib defines None, Bool and Status as macros: the headers that use these names come first.
// clang-format off
#include <gtest/gtest.h>
#include "headless/headless_core.h"
#include "support/datagrams.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include "desktop/x11/x11_desktop.h"
#include "test_window.h"
#include "x_server.h"
// clang-format on

#include <memory>
#include <optional>
#include <ostream>

namespace tachlyn::testing {

// Found by gtest next to the type, to name a failing test's server.
void PrintTo(XServer::WindowManager manager, std::ostream* out) {
  *out << (manager == XServer::WindowManager::Absent ? "no window manager" : "openbox");
}

namespace {

using Manager = XServer::WindowManager;

// The real core with a recording view, talking to the desktop under test.
struct CoreOnDesktop {
  explicit CoreOnDesktop(Desktop& desktop)
      : app(Ports{view, link, desktop, dialogs, clock, environment}) {}

  PlatformLog log;
  RecordingView view{log};
  RecordingLink link;
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  App app;
};

// Each test runs against a server of its own, without and with a window manager.
class X11DesktopTest : public ::testing::TestWithParam<Manager> {
 protected:
  X11DesktopTest()
      : server(GetParam()), x(server.name()), desktop(CreateX11Desktop(server.name().c_str())) {}

  [[nodiscard]] bool WithManager() const { return GetParam() == Manager::Openbox; }

  // The keysym without modifiers of a key event the window received, once it arrived.
  std::optional<KeySym> Received(const TestWindow& window, int type) {
    auto event = x.WaitForEvent(window.id(), [&](const XEvent& e) { return e.type == type; });
    if (!event) return std::nullopt;
    return XLookupKeysym(&event->xkey, 0);
  }

  XServer server;
  TestDisplay x;
  std::unique_ptr<Desktop> desktop;
};

TEST_P(X11DesktopTest, MeasuresTheScreen) {
  EXPECT_EQ(desktop->PrimaryScreenSize(), (ScreenSize{1280, 1024}));
}

TEST_P(X11DesktopTest, FindsTheWindowWhoseTitleIsExactlyLiveForSpeed) {
  EXPECT_EQ(desktop->FindSimulatorWindow(), std::nullopt);
  const TestWindow longer(x, {.title = "Live for Speed 0.7"});
  const TestWindow other_case(x, {.title = "live for speed"});
  EXPECT_EQ(desktop->FindSimulatorWindow(), std::nullopt);
  const TestWindow simulator(x, {.title = "Live for Speed"});
  EXPECT_EQ(desktop->FindSimulatorWindow(), simulator.desktop_id());
}

TEST_P(X11DesktopTest, MovesTheWindowFrameToTheRectangleAsked) {
  for (const int gravity : {NorthWestGravity, StaticGravity}) {
    SCOPED_TRACE(gravity == StaticGravity ? "static gravity" : "north-west gravity");
    const TestWindow simulator(x, {.title = "Live for Speed", .gravity = gravity});
    const ScreenRect asked{-4, -20, -4 + 1288, -20 + 909};
    desktop->MoveWindow(simulator.desktop_id(), asked.left, asked.top, asked.right - asked.left,
                        asked.bottom - asked.top);
    EXPECT_TRUE(Eventually([&] { return simulator.OuterRect() == asked; }))
        << simulator.OuterRect().left << "," << simulator.OuterRect().top << " "
        << simulator.OuterRect().right << "," << simulator.OuterRect().bottom;
  }
}

TEST_P(X11DesktopTest, RaisesAndFocusesTheWindow) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  const TestWindow covering(x, {.title = "covering"});
  XSetInputFocus(x.get(), covering.id(), RevertToPointerRoot, CurrentTime);
  XSync(x.get(), False);

  desktop->BringWindowToTop(simulator.desktop_id());
  EXPECT_TRUE(Eventually([&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.get(), &focus, &revert);
    return focus == simulator.id();
  }));
  EXPECT_TRUE(Eventually([&] { return x.StackingIndex(simulator) > x.StackingIndex(covering); }));
}

TEST_P(X11DesktopTest, DeliversKeyDownAndKeyUpOfTheHotkeyAsItsKey) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  const TestWindow focused(x, {.title = "has the focus"});
  XSetInputFocus(x.get(), focused.id(), RevertToPointerRoot, CurrentTime);

  desktop->SendKeyDown(simulator.desktop_id(), 0x4C);  // L
  EXPECT_EQ(Received(simulator, KeyPress), KeySym{XK_l});
  desktop->SendKeyUp(simulator.desktop_id(), 0x4C);
  EXPECT_EQ(Received(simulator, KeyRelease), KeySym{XK_l});
  desktop->SendKeyDown(simulator.desktop_id(), 0x34);  // 4
  EXPECT_EQ(Received(simulator, KeyPress), KeySym{XK_4});
}

TEST_P(X11DesktopTest, TheUmlautKeyIsSentOnceTheKeyboardHasIt) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  desktop->SendKeyDown(simulator.desktop_id(), 0xD6);  // no Ö on the server's US keyboard map
  desktop->SendKeyDown(simulator.desktop_id(), 0x39);
  EXPECT_EQ(Received(simulator, KeyPress), KeySym{XK_9});

  // A German layout switched on while the adapter runs: Ö on a spare key code.
  int min_code = 0;
  int max_code = 0;
  XDisplayKeycodes(x.get(), &min_code, &max_code);
  KeySym umlaut[] = {XK_odiaeresis, XK_Odiaeresis};
  XChangeKeyboardMapping(x.get(), max_code, 2, umlaut, 1);
  XSync(x.get(), False);

  desktop->SendKeyDown(simulator.desktop_id(), 0xD6);
  EXPECT_EQ(Received(simulator, KeyPress), KeySym{XK_odiaeresis});
}

TEST_P(X11DesktopTest, AsksTheWindowToCloseWithWmDeleteWindow) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  desktop->SendCloseRequest(simulator.desktop_id());
  const auto message =
      x.WaitForEvent(simulator.id(), [](const XEvent& e) { return e.type == ClientMessage; });
  ASSERT_TRUE(message);
  EXPECT_EQ(message->xclient.message_type, x.Intern("WM_PROTOCOLS"));
  EXPECT_EQ(static_cast<Atom>(message->xclient.data.l[0]), x.Intern("WM_DELETE_WINDOW"));
}

TEST_P(X11DesktopTest, TakesTheDockWindowAsTheTaskbar) {
  EXPECT_EQ(desktop->TaskbarRect(), std::nullopt);
  const TestWindow normal(x, {.title = "panel-like but normal", .place = {0, 0, 1280, 30}});
  EXPECT_EQ(desktop->TaskbarRect(), std::nullopt);
  const TestWindow dock(x, {.title = "panel", .place = {0, 994, 1280, 1024}, .dock = true});
  EXPECT_TRUE(Eventually([&] { return desktop->TaskbarRect() == dock.OuterRect(); }));
  EXPECT_EQ(desktop->TaskbarRect(), (ScreenRect{0, 994, 1280, 1024}));
}

TEST_P(X11DesktopTest, ReadsAndWarpsTheCursor) {
  desktop->SetCursorPos({123, 456});
  EXPECT_EQ(desktop->CursorPos(), (ScreenPoint{123, 456}));
  Window root = None;
  Window child = None;
  int root_x = 0;
  int root_y = 0;
  int win_x = 0;
  int win_y = 0;
  unsigned buttons = 0;
  XQueryPointer(x.get(), x.root(), &root, &child, &root_x, &root_y, &win_x, &win_y, &buttons);
  EXPECT_EQ((ScreenPoint{root_x, root_y}), (ScreenPoint{123, 456}));
}

TEST_P(X11DesktopTest, SwitchesTheScreenSaverOffAndBackToItsTimeout) {
  XSetScreenSaver(x.get(), 300, 0, DefaultBlanking, DefaultExposures);
  XSync(x.get(), False);
  desktop = CreateX11Desktop(server.name().c_str());  // finds 300 s at its start
  const auto timeout = [&] {
    int seconds = 0;
    int interval = 0;
    int blanking = 0;
    int exposures = 0;
    XGetScreenSaver(x.get(), &seconds, &interval, &blanking, &exposures);
    return seconds;
  };
  EXPECT_TRUE(desktop->ScreensaverActive());
  desktop->SetScreensaverActive(false);
  EXPECT_EQ(timeout(), 0);
  EXPECT_FALSE(desktop->ScreensaverActive());
  desktop->SetScreensaverActive(true);
  EXPECT_EQ(timeout(), 300);

  // Xvfb has no DPMS: the power-saving phases are inactive and stay so.
  desktop->SetLowPowerActive(true);
  desktop->SetPowerOffActive(true);
  EXPECT_FALSE(desktop->LowPowerActive());
  EXPECT_FALSE(desktop->PowerOffActive());
}

// The core's relay and quit against the real server: the simulator's window gets the key-down
// of the hotkey when the delay ends and its key-up at quit.
TEST_P(X11DesktopTest, TheRelayPressesTheHotkeyInTheSimulatorsWindow) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  CoreOnDesktop core(*desktop);
  core.app.context().state.settings.LightHotkey = "k";
  core.app.IdUDPServer1UDPRead(Gauge({.time = 1, .flags = sim::flags::kHeadlights}));
  ASSERT_TRUE(core.view.TimerEnabled(Timer::tmDauerlicht));
  core.app.OnTimer(Timer::tmDauerlicht);
  EXPECT_EQ(Received(simulator, KeyPress), KeySym{XK_k});
  core.app.Quit1Click();
  EXPECT_EQ(Received(simulator, KeyRelease), KeySym{XK_k});
}

// The arrangement of the core against the real server: a dock at the bottom, the simulator's
// window fitted above the strip, raised, and the cursor put above the strip.
TEST_P(X11DesktopTest, RearangeDisplayFitsTheSimulatorAboveTheStrip) {
  const TestWindow dock(x, {.title = "panel", .place = {0, 994, 1280, 1024}, .dock = true});
  const TestWindow simulator(x, {.title = "Live for Speed"});
  ASSERT_TRUE(Eventually([&] { return desktop->TaskbarRect() == dock.OuterRect(); }));

  CoreOnDesktop core(*desktop);
  core.app.OnMenuClick(MenuItem::Rearangedisplay1);

  EXPECT_EQ(core.view.WindowPlace(), (WindowRect{0, 889, 1280, 105}));
  EXPECT_TRUE(Eventually([&] { return simulator.OuterRect() == ScreenRect{-4, -20, 1284, 889}; }));
  EXPECT_EQ(desktop->CursorPos().y, 869);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11DesktopTest,
                         ::testing::Values(Manager::Absent, Manager::Openbox), [](const auto& row) {
                           return row.param == Manager::Absent ? "without_window_manager"
                                                               : "with_openbox";
                         });

TEST(X11DesktopWithoutDisplay, DoesNothingAndAnswersNone) {
  const auto desktop = CreateX11Desktop("unix:65000");
  EXPECT_EQ(desktop->PrimaryScreenSize(), ScreenSize{});
  EXPECT_EQ(desktop->TaskbarRect(), std::nullopt);
  EXPECT_EQ(desktop->FindSimulatorWindow(), std::nullopt);
  desktop->MoveWindow(1, 0, 0, 10, 10);
  desktop->BringWindowToTop(1);
  desktop->SendKeyDown(1, 0x34);
  desktop->SendKeyUp(1, 0x34);
  desktop->SendCloseRequest(1);
  desktop->SetCursorPos({1, 1});
  EXPECT_EQ(desktop->CursorPos(), ScreenPoint{});
  desktop->SetScreensaverActive(false);
  EXPECT_FALSE(desktop->ScreensaverActive());
  EXPECT_FALSE(desktop->LowPowerActive());
  EXPECT_FALSE(desktop->PowerOffActive());
}

// A window that vanished between finding and using it costs nothing but the call.
TEST(X11DesktopGoneWindow, IsIgnored) {
  const XServer server(Manager::Absent);
  TestDisplay x(server.name());
  const auto desktop = CreateX11Desktop(server.name().c_str());
  WindowId gone = 0;
  {
    const TestWindow simulator(x, {.title = "Live for Speed"});
    gone = simulator.desktop_id();
  }
  desktop->MoveWindow(gone, 0, 0, 100, 100);
  desktop->BringWindowToTop(gone);
  desktop->SendKeyDown(gone, 0x34);
  desktop->SendCloseRequest(gone);
  EXPECT_EQ(desktop->FindSimulatorWindow(), std::nullopt);
}

}  // namespace
}  // namespace tachlyn::testing
