// Xlib defines None, Bool and Status as macros: the headers that use these names come first.
// clang-format off
#include <gtest/gtest.h>
#include "headless/headless_core.h"
#include "support/datagrams.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include "desktop/x11/x11_desktop.h"
#include "test_window.h"
#include "x_server.h"
// clang-format on

#include <array>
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
      : app(Ports{view, link, desktop, dialogs, clock, environment, second_screen}) {}

  PlatformLog log;
  RecordingView view{log};
  RecordingLink link;
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  ScriptedSecondScreen second_screen{log};
  App app;
};

// The server's time now, from a property change on a window made for it.
Time ServerTimeOf(TestDisplay& x) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  const Window window = XCreateWindow(x.get(), x.root(), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                      CopyFromParent, CWEventMask, &attributes);
  XChangeProperty(x.get(), window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
  const auto event =
      x.WaitForEvent(window, [](const XEvent& e) { return e.type == PropertyNotify; });
  XDestroyWindow(x.get(), window);
  return event ? event->xproperty.time : CurrentTime;
}

// Each test runs against a server of its own, without and with a window manager.
class X11DesktopTest : public ::testing::TestWithParam<Manager> {
 protected:
  X11DesktopTest()
      : server(GetParam()), x(server.name()), desktop(CreateX11Desktop(server.name().c_str())) {}

  [[nodiscard]] bool WithManager() const { return GetParam() == Manager::Openbox; }

  // The bottom edge of the work area published on the root, or -1 without one.
  [[nodiscard]] long WorkAreaBottom() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(x.get(), x.root(), x.Intern("_NET_WORKAREA"), 0, 4, False, XA_CARDINAL,
                       &type, &format, &count, &after, &data);
    const std::unique_ptr<unsigned char, decltype(&XFree)> owner(data, &XFree);
    if (count < 4) return -1;
    const auto* values = reinterpret_cast<const long*>(data);
    return values[1] + values[3];
  }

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

// A program under Wine takes only the keyboard's own events, in the window that has it: the
// window is given the keyboard and the key comes through XTest, held without repeating until
// its key-up. The key-up of a key never pressed still reaches the window.
TEST_P(X11DesktopTest, TheKeyIsTheKeyboardsOwnInTheWindowThatHasIt) {
  const TestWindow simulator(x, {.title = "Live for Speed"});
  const TestWindow focused(x, {.title = "has the focus"});
  XSetInputFocus(x.get(), focused.id(), RevertToPointerRoot, CurrentTime);
  XSync(x.get(), False);
  const KeyCode four = XKeysymToKeycode(x.get(), XK_4);
  const auto repeats = [&] {
    XKeyboardState state{};
    XGetKeyboardControl(x.get(), &state);
    return (static_cast<unsigned char>(state.auto_repeats[four / 8]) & (1U << (four % 8))) != 0;
  };
  ASSERT_TRUE(repeats());
  const auto next_key = [&](int type) {
    return x.WaitForEvent(simulator.id(), [type](const XEvent& e) { return e.type == type; });
  };

  desktop->SendKeyDown(simulator.desktop_id(), 0x34);
  auto press = next_key(KeyPress);
  ASSERT_TRUE(press);
  EXPECT_FALSE(press->xkey.send_event);
  EXPECT_EQ(XLookupKeysym(&press->xkey, 0), KeySym{XK_4});
  EXPECT_FALSE(repeats()) << "a held key would press again and again";
  desktop->SendKeyUp(simulator.desktop_id(), 0x34);
  const auto release = next_key(KeyRelease);
  ASSERT_TRUE(release);
  EXPECT_FALSE(release->xkey.send_event);
  EXPECT_TRUE(repeats());

  desktop->SendKeyUp(simulator.desktop_id(), 0x4C);
  EXPECT_EQ(Received(simulator, KeyRelease), KeySym{XK_l});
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

// Panels that are not X11 windows show only in the work area the manager publishes; without a
// manager the test publishes it as one would. The strip's own reserved rows are no taskbar.
TEST_P(X11DesktopTest, TakesTheBandOutsideTheWorkAreaWhenThereIsNoDockWindow) {
  const auto publish = [&](ScreenRect area) {
    if (WithManager()) return;
    const std::array<long, 4> value = {area.left, area.top, area.right - area.left,
                                       area.bottom - area.top};
    XChangeProperty(x.get(), x.root(), x.Intern("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()), 4);
    XSync(x.get(), False);
  };
  // The strip: a dock of this process reserving its 105 rows at the bottom.
  const TestWindow strip(x, {.title = "strip",
                             .place = {0, 919, 1280, 1024},
                             .dock = true,
                             .strut = {0, 0, 0, 105, 0, 0, 0, 0, 0, 0, 0, 1279},
                             .of_this_process = true});
  publish({0, 0, 1280, 919});
  EXPECT_TRUE(Eventually([&] { return WorkAreaBottom() == 919; }));
  EXPECT_EQ(desktop->TaskbarRect(), std::nullopt);

  // A top bar that is no dock window, as a compositor's own panel looks to X11 programs.
  const TestWindow bar(x, {.title = "top bar",
                           .place = {0, 0, 1280, 32},
                           .strut = {0, 0, 32, 0, 0, 0, 0, 0, 0, 1279, 0, 0}});
  publish({0, 32, 1280, 919});
  EXPECT_TRUE(Eventually([&] { return desktop->TaskbarRect() == ScreenRect{0, 0, 1280, 32}; }));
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

// A manager that prevents focus stealing needs the request's time: the adapter asks with the
// server's time, never with CurrentTime (0), and as a request that stands for the user's action.
TEST(X11DesktopActivation, AsksTheManagerWithTheServersTime) {
  const XServer server(Manager::Absent);
  TestDisplay x(server.name());
  const auto desktop = CreateX11Desktop(server.name().c_str());
  const TestWindow simulator(x, {.title = "Live for Speed"});
  const TestWindow check(x, {.title = "manager's check window"});
  // What an EWMH manager announces; the test listens on the root as one would.
  const Window check_id = check.id();
  const Atom active = x.Intern("_NET_ACTIVE_WINDOW");
  for (const Window window : {x.root(), check_id}) {
    XChangeProperty(x.get(), window, x.Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&check_id), 1);
  }
  XChangeProperty(x.get(), x.root(), x.Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&active), 1);
  XSelectInput(x.get(), x.root(), SubstructureRedirectMask);
  XSync(x.get(), False);
  const Time before = ServerTimeOf(x);

  desktop->BringWindowToTop(simulator.desktop_id());
  const auto request = x.WaitForEvent(simulator.id(), [&](const XEvent& e) {
    return e.type == ClientMessage && e.xclient.message_type == active;
  });
  ASSERT_TRUE(request);
  EXPECT_EQ(request->xclient.data.l[0], 2);
  EXPECT_GE(static_cast<Time>(request->xclient.data.l[1]), before);
  EXPECT_NE(request->xclient.data.l[1], CurrentTime);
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
