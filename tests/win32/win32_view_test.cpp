// The Win32 view driven through the View port: what reaches the window and the screen, what is
// repainted, and the window's events forwarded to the core.
#include "dashboard/win32/win32_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dashboard/frame_hold.h"
#include "form1_expected.h"
#include "win32_fixture.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;
using testing::RunMessagesFor;
using testing::RunMessagesUntil;
using testing::Snapshot;
using Win32ViewTest = testing::Win32WindowTest;

// The window on the screen with nothing waiting to be painted.
class ShownWindowTest : public Win32ViewTest {
 protected:
  ShownWindowTest() {
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    RunMessagesFor(50ms);
  }
  // The part of the window that a change made invalid: empty when nothing.
  RECT Invalidated(const std::function<void()>& change) {
    window.Pacer().HandOver(window.Handle());
    ValidateRect(window.Handle(), nullptr);
    change();
    window.Pacer().HandOver(window.Handle());
    RECT invalid{};
    GetUpdateRect(window.Handle(), &invalid, FALSE);
    return invalid;
  }
};

RECT ToRect(const win32::layout::Box& box) { return win32::ToRect(box); }

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
bool Empty(const RECT& rect) { return IsRectEmpty(&rect) != FALSE; }

TEST_F(ShownWindowTest, AChangeRepaintsOnlyItsOwnPlaceAndAnUnchangedValueNothing) {
  struct Case {
    const char* what;
    std::function<void()> change;
    RECT place;
  };
  const RECT speed = ToRect(window.LabelOf(Label::lblSpeedFG).Box());
  const RECT throttle = ToRect(window.GaugeOf(Gauge::gGas).Box());
  const RECT lamp = ToRect(window.PictureOf(Picture::imgTC).Box());
  const Case cases[] = {
      {"caption", [&] { view.SetCaption(Label::lblSpeedFG, "123"); }, speed},
      {"font colour", [&] { view.SetFontColor(Label::lblSpeedFG, colours::kRed); }, speed},
      {"label hidden", [&] { view.SetVisible(Label::lblSpeedFG, false); }, speed},
      {"progress", [&] { view.SetProgress(Gauge::gGas, 40); }, throttle},
      {"back colour", [&] { view.SetBackColor(Gauge::gGas, colours::kRed); }, throttle},
      {"lamp shown", [&] { view.SetVisible(Picture::imgTC, true); }, lamp},
      {"grid cell", [&] { view.SetCell(2, 3, "12"); }, window.Grid().CellRect(2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Same(Invalidated(c.change), c.place));
    EXPECT_TRUE(Empty(Invalidated(c.change))) << "set once more";
  }
  // A hidden component changes without a repaint; a progress clamped to the value shown is no
  // change.
  view.SetProgress(Gauge::gGas, 100);
  EXPECT_TRUE(Empty(Invalidated([&] { view.SetCaption(Label::lblMachText, "Mach: 01.2"); })));
  EXPECT_TRUE(Empty(Invalidated([&] { view.SetProgress(Gauge::gGas, 400); })));
}

// Changes far more often than a screen shows are painted at most once per two thirds of a frame
// (the shortest hold), the last one included: the window is told to paint only when it may.
TEST_F(ShownWindowTest, PaintsAtMostOnceAFrame) {
  int paints = 0;
  const auto count = [](HWND painted, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                        DWORD_PTR counter) -> LRESULT {
    if (message == WM_PAINT || message == win32::FramePacer::kFrameDueMessage) {
      ++*reinterpret_cast<int*>(counter);
    }
    return DefSubclassProc(painted, message, wparam, lparam);
  };
  SetWindowSubclass(window.Handle(), count, 1, reinterpret_cast<DWORD_PTR>(&paints));
  const auto started = std::chrono::steady_clock::now();
  for (int change = 0; change < 300; ++change) {
    view.SetProgress(Gauge::gGas, change % 100);
    view.ProcessPendingEvents();
    Sleep(1);
  }
  view.SetProgress(Gauge::gGas, 100);
  RunMessagesFor(50ms);
  const auto holds = (std::chrono::steady_clock::now() - started) /
                     FrameHold(win32::FramePacer::ScreenFrame(), 0ns);
  EXPECT_LE(paints, holds + 1);
  EXPECT_GT(paints, 0);
  const win32::layout::Box gas = window.GaugeOf(Gauge::gGas).Box();
  const HDC screen = GetDC(window.Handle());
  EXPECT_EQ(GetPixel(screen, gas.left + gas.width - 2, gas.top + 2), colours::kGreen);
  ReleaseDC(window.Handle(), screen);
  RemoveWindowSubclass(window.Handle(), count, 1);
}

TEST_F(Win32ViewTest, AutoSizeLabelKeepsTheEdgeItIsAlignedTo) {
  struct Case {
    Label label;
    bool keeps_right_edge;
  };
  for (const Case& c : {Case{Label::lblStrecke, true}, Case{Label::lblFuel, false}}) {
    SCOPED_TRACE(std::string(Name(c.label)));
    view.SetCaption(c.label, "XRT");
    const win32::layout::Box before = window.LabelOf(c.label).Box();
    view.SetCaption(c.label, "XRT on Blackwood GP Reversed");
    const win32::layout::Box after = window.LabelOf(c.label).Box();
    EXPECT_GT(after.width, 2 * before.width);
    EXPECT_EQ(after.top, before.top);
    if (c.keeps_right_edge) {
      EXPECT_EQ(after.left + after.width, 1265);
    } else {
      EXPECT_EQ(after.left, before.left);
    }
  }
}

// A fixed label keeps its box; a text too wide for it keeps the edge it is aligned to.
TEST_F(Win32ViewTest, FixedLabelClipsAtTheFarEnd) {
  const std::string wide = "a text much longer than its box";
  view.SetCaption(Label::lblDisplay2, wide);
  view.SetCaption(Label::lblKModerMeilen, wide);
  EXPECT_EQ(window.LabelOf(Label::lblDisplay2).Box(), (win32::layout::Box{952, 55, 185, 18}));
  EXPECT_EQ(window.LabelOf(Label::lblDisplay2).TextLeft(), 0);
  const win32::DashLabel& right_aligned = window.LabelOf(Label::lblKModerMeilen);
  EXPECT_EQ(right_aligned.Box(), (win32::layout::Box{721, 27, 22, 14}));
  EXPECT_EQ(
      right_aligned.TextLeft() + right_aligned.Font().Advance(L"a text much longer than its box"),
      22);
}

TEST_F(Win32ViewTest, GaugeClampsProgressAndFillsWholePercentOfItsInnerWidth) {
  for (const testing::form1::GaugeProgressCase& c : testing::form1::kGaugeProgressCases) {
    SCOPED_TRACE(std::string(Name(c.gauge)) + " set to " + std::to_string(c.set));
    view.SetProgress(c.gauge, c.set);
    EXPECT_EQ(window.GaugeOf(c.gauge).Progress(), c.progress);
    EXPECT_EQ(window.GaugeOf(c.gauge).FilledWidth(), c.filled);
  }
}

TEST_F(Win32ViewTest, CaptionsColoursPicturesAndVisibilityReachTheScreen) {
  const win32::layout::Box gear = window.LabelOf(Label::lblGear).Box();
  const win32::layout::Box tc = window.PictureOf(Picture::imgTC).Box();
  const win32::layout::Box light_switch = window.PictureOf(Picture::imgDS).Box();
  const Snapshot before(window);
  view.SetCaption(Label::lblGear, "4");
  view.SetFontColor(Label::lblGear, colours::kRed);
  view.SetCaption(Label::lblWind, "Bew\xC3\xB6lkt, starker Wind");
  view.SetVisible(Picture::imgTC, true);
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 0);
  const Snapshot lights_on(window);
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 1);
  const Snapshot lights_off(window);

  EXPECT_EQ(before.Count(gear, colours::kRed), 0);
  EXPECT_GT(lights_on.Count(gear, colours::kRed), 0);
  EXPECT_EQ(window.LabelOf(Label::lblWind).Caption(), "Bew\xC3\xB6lkt, starker Wind");
  const int tc_x = tc.left + tc.width / 2;
  const int tc_y = tc.top + tc.height / 2;
  EXPECT_NE(lights_on.At(tc_x, tc_y), before.At(tc_x, tc_y));
  int differing = 0;
  for (int y = light_switch.top; y < light_switch.top + light_switch.height; ++y) {
    for (int x = light_switch.left; x < light_switch.left + light_switch.width; ++x)
      differing += lights_on.At(x, y) != lights_off.At(x, y) ? 1 : 0;
  }
  EXPECT_GT(differing, 0);
  EXPECT_FALSE(view.IsVisible(Gauge::gTurbo));
  view.SetVisible(Gauge::gTurbo, true);
  EXPECT_TRUE(view.IsVisible(Gauge::gTurbo));
}

// A name in characters the grid's face lacks (Japanese in Arial) is drawn from the system's
// fallback faces: the same two characters in the other order look different, as two boxes of
// missing glyphs would not.
TEST_F(Win32ViewTest, TheGridDrawsCharactersItsFaceLacksFromFallbackFaces) {
  const RECT cell = window.Grid().CellRect(1, 1);
  view.SetCell(1, 1, "\xE5\xB1\xB1\xE7\x94\xB0");  // 山田
  const Snapshot one(window);
  view.SetCell(1, 1, "\xE7\x94\xB0\xE5\xB1\xB1");  // 田山
  const Snapshot other(window);
  int differing = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x)
      differing += one.At(x, y) != other.At(x, y) ? 1 : 0;
  }
  EXPECT_GT(differing, 0);
}

// The see-through ground of an image-list picture in a transparent box shows what lies beneath.
TEST_F(Win32ViewTest, KeyColourOfATransparentPictureIsLeftOut) {
  view.SetPicture(Picture::imgFuel, ImageList::ImageList1, 0);
  const win32::Bitmap* fuel = window.PictureOf(Picture::imgFuel).Shown();
  ASSERT_NE(fuel, nullptr);
  EXPECT_EQ(fuel->width, 16);
  EXPECT_FALSE(fuel->opaque);
  const Snapshot snapshot(window);
  EXPECT_NE(snapshot.At(952, 14 + 15), colours::kSkyBlue);
}

TEST_F(Win32ViewTest, MenuShowsTheCaptionsAndTicksTheCoreSets) {
  const win32::PopupMenu& menu = window.Menu();
  const auto shown_caption = [&menu](MenuItem item) {
    std::array<wchar_t, 128> text{};
    GetMenuStringW(menu.Holder(item), menu.Position(item), text.data(),
                   static_cast<int>(text.size()), MF_BYPOSITION);
    return std::wstring(text.data());
  };
  const auto ticked = [&menu](MenuItem item) {
    return (GetMenuState(menu.Holder(item), menu.Position(item), MF_BYPOSITION) & MF_CHECKED) != 0;
  };
  view.SetMenuCaption(MenuItem::Quit1, "Tachlyn und LFS beenden");
  view.SetMenuCaption(MenuItem::Preventscreensaver1,
                      "Screensaver unterdr\xC3\xBC"
                      "cken");
  EXPECT_EQ(shown_caption(MenuItem::Quit1), L"Tachlyn und LFS beenden");
  EXPECT_EQ(shown_caption(MenuItem::Preventscreensaver1), L"Screensaver unterdr\u00FCcken");

  // Only the core ticks and unticks, radio items included.
  view.SetMenuChecked(MenuItem::linear1, true);
  view.SetMenuChecked(MenuItem::linear21, true);
  EXPECT_TRUE(ticked(MenuItem::linear1));
  EXPECT_TRUE(ticked(MenuItem::linear21));
  view.SetMenuChecked(MenuItem::linear1, false);
  EXPECT_FALSE(ticked(MenuItem::linear1));
  EXPECT_FALSE(ticked(MenuItem::logarithmically1));
}

// The menu opens on a right click; a pick goes to the core, whose ticks stay as they were.
TEST_F(Win32ViewTest, APickFromTheMenuGoesToTheCore) {
  ShowWindow(window.Handle(), SW_SHOW);
  SetForegroundWindow(window.Handle());
  // The keys wait in the queue until the menu's own loop reads them.
  PostMessageW(window.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(window.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Handle()),
               MAKELPARAM(100, 100));
  EXPECT_EQ(events.picks, std::vector<MenuItem>{MenuItem::StartconnectiontoLFS1});
}

TEST_F(Win32ViewTest, TimersFireAndRunOnWhenSetToWhatTheyHave) {
  view.SetTimerInterval(Timer::tmDauerlicht, 1000);
  view.SetTimerEnabled(Timer::tmDauerlicht, true);
  const auto started = std::chrono::steady_clock::now();
  RunMessagesFor(600ms);
  view.SetTimerInterval(Timer::tmDauerlicht, 1000);
  view.SetTimerEnabled(Timer::tmDauerlicht, true);
  ASSERT_TRUE(RunMessagesUntil([this] { return !events.timers.empty(); }));
  // Started afresh, it would have fired 1600 ms after the start at the earliest.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms);
  EXPECT_EQ(events.timers.front(), Timer::tmDauerlicht);

  view.SetTimerEnabled(Timer::tmDauerlicht, false);
  events.timers.clear();
  RunMessagesFor(500ms);
  EXPECT_TRUE(events.timers.empty());
  EXPECT_FALSE(view.TimerEnabled(Timer::tmDauerlicht));
}

TEST_F(Win32ViewTest, EveryTypedCharacterIsOfferedToTheCoreFirst) {
  HWND edit = window.EditBox();
  view.SetEditCaret(1);
  events.take_keys = false;
  SendMessageW(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(view.EditText(), "4");
  EXPECT_EQ(events.changes, 0);

  events.take_keys = true;
  SendMessageW(edit, WM_CHAR, 'q', 0);
  EXPECT_EQ(view.EditText(), "4q");
  EXPECT_EQ(view.EditCaret(), 2);
  EXPECT_EQ(events.changes, 1);
  // A character beyond 16 bits arrives in two halves and is offered whole.
  SendMessageW(edit, WM_CHAR, 0xD83D, 0);
  SendMessageW(edit, WM_CHAR, 0xDE00, 0);
  EXPECT_EQ(events.offered, (std::u32string{U'x', U'q', U'\U0001F600'}));

  view.SetEditText("\xC3\xA4");  // ä
  EXPECT_EQ(view.EditText(), "\xC3\xA4");
}

TEST_F(Win32ViewTest, LightSwitchClickIsAPressAndReleaseOverIt) {
  const auto click = [this](POINT press, POINT release) {
    SendMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    SendMessageW(window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
  };
  click({320, 80}, {325, 85});
  EXPECT_EQ(events.switch_clicks, 1);
  click({320, 80}, {500, 50});  // released elsewhere
  click({500, 50}, {320, 80});  // pressed elsewhere
  EXPECT_EQ(events.switch_clicks, 1);
  view.SetVisible(Picture::imgDS, false);
  click({320, 80}, {320, 80});
  EXPECT_EQ(events.switch_clicks, 1);
}

// The window closed once, through the core, and the message loop asked to end.
void ExpectClosedOnce(HWND handle, const testing::RecordingEvents& events) {
  EXPECT_EQ(events.closes, 1);
  EXPECT_FALSE(IsWindow(handle));
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Win32ViewTest, CloseRequestsAskTheCoreFirst) {
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(events.close_queries, 1);
  EXPECT_EQ(events.closes, 0);
  EXPECT_TRUE(IsWindow(window.Handle()));

  // RequestClose posts the request; it is handled with the pending events.
  events.allow_close = true;
  HWND handle = window.Handle();
  view.RequestClose();
  EXPECT_EQ(events.close_queries, 1);
  view.ProcessPendingEvents();
  EXPECT_EQ(events.close_queries, 2);
  ExpectClosedOnce(handle, events);
}

// The system's log-off never waits for the program: it closes within WM_ENDSESSION when the core
// says so, and stays when the session goes on after all or the core is still starting.
TEST_F(Win32ViewTest, TheEndOfTheSessionIsLetThroughAndClosesWhenTheCoreSaysSo) {
  EXPECT_EQ(SendMessageW(window.Handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_EQ(events.close_queries, 0);
  SendMessageW(window.Handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);  // cancelled
  SendMessageW(window.Handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);   // still starting
  EXPECT_EQ(events.session_ends, 1);
  EXPECT_TRUE(IsWindow(window.Handle()));

  events.allow_close = true;
  const HWND handle = window.Handle();
  EXPECT_EQ(SendMessageW(handle, WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageW(handle, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(events.session_ends, 2);
  ExpectClosedOnce(handle, events);
}

TEST_F(Win32ViewTest, PlaceWindowMovesTheBorderlessWindow) {
  view.PlaceWindow({0, 919, 1280, 105});
  EXPECT_EQ(view.WindowPlace(), (WindowRect{0, 919, 1280, 105}));
  RECT client{};
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, 1280);
  EXPECT_EQ(client.bottom, 105);
}

}  // namespace
}  // namespace tachlyn
