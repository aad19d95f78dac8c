/*
 * Checks that MirrorView passes calls on to the view it wraps and keeps its own copy of the strip.
 * The same script of calls goes to a bare RecordingView and to one behind a mirror, and both must
 * end with equal components and equal logs. The rest covers reads, which the wrapped view answers,
 * and TakeChanged, which reports changes of the strip.
 */
#include "dashboard/mirror_view.h"

#include <gtest/gtest.h>

#include "headless/platform_log.h"
#include "headless/recording_view.h"

namespace tachlyn {
namespace {

// Every call of the View port, with values that differ from the design.
void CallEverything(View& view) {
  view.SetCaption(Label::lblSpeedFG, "123");
  view.SetFontColor(Label::lblGear, colours::kRed);
  view.SetVisible(Label::lblMachText, true);
  view.SetVisible(Picture::imgLimiter, true);
  view.SetVisible(Gauge::gTurbo, true);
  view.SetPicture(Picture::imgLicht, ImageList::ImageList2, 1);
  // Above the gauge's maximum on purpose: the mirror's copy must end at 100, as the window's does.
  view.SetProgress(Gauge::gGas, 150);
  view.SetBackColor(Gauge::gBremse, colours::kYellow);
  view.SetTimerInterval(Timer::tmInsim, 250);
  view.SetTimerEnabled(Timer::tmUhrzeit, true);
  view.SetMenuCaption(MenuItem::Quit1, "Beenden");
  view.SetMenuChecked(MenuItem::linear1, true);
  view.SetCell(3, 2, "1:23.45");
  view.SetColumnWidth(1, 90);
  view.SetSelectedRow(4);
  view.SetEditText("Ä7");
  view.SetEditCaret(1);
  view.PlaceWindow({0, 919, 1280, 105});
  view.ProcessPendingEvents();
  view.RequestClose();
}

TEST(MirrorViewTest, ForwardsEveryCallUnchangedAndKeepsWhatTheStripShows) {
  // Each view writes to a log of its own, so that the two runs can be compared line by line.
  PlatformLog direct_log;
  RecordingView direct(direct_log);
  CallEverything(direct);

  PlatformLog window_log;
  RecordingView window(window_log);
  MirrorView mirror(window);
  CallEverything(mirror);

  EXPECT_EQ(window.ComponentsJson(), direct.ComponentsJson());
  EXPECT_EQ(window_log.lines(), direct_log.lines());
  EXPECT_TRUE(window.TakeCloseRequest());
  EXPECT_EQ(mirror.State(), window.Strip());
  EXPECT_EQ(mirror.State().gauge(Gauge::gGas).progress, 100);  // clamped like the window's gauge

  // Reads answer the window's own state.
  window.SetVisible(Label::lblFuel, false);
  // These changes go to the window directly, past the mirror; a read answered from the mirror's
  // copy would miss them.
  window.SetTimerInterval(Timer::tmProtokoll, 77);
  EXPECT_FALSE(mirror.IsVisible(Label::lblFuel));
  EXPECT_TRUE(mirror.IsVisible(Picture::imgLimiter));
  EXPECT_TRUE(mirror.IsVisible(Gauge::gTurbo));
  EXPECT_EQ(mirror.TimerInterval(Timer::tmProtokoll), 77);
  EXPECT_TRUE(mirror.TimerEnabled(Timer::tmUhrzeit));
  EXPECT_EQ(mirror.EditText(), "Ä7");
  EXPECT_EQ(mirror.EditCaret(), 1);
  EXPECT_EQ(mirror.WindowPlace(), (WindowRect{0, 919, 1280, 105}));
}

TEST(MirrorViewTest, TakeChangedIsTrueOnceAfterAChangeOfTheStrip) {
  PlatformLog log;
  RecordingView window(log);
  MirrorView mirror(window);
  EXPECT_FALSE(mirror.TakeChanged());

  mirror.SetCaption(Label::lblGear, "0");  // the value it has
  mirror.SetProgress(Gauge::gFuel, 0);     // clamped to the value it has
  // The timer and the menu mark do change, but they do not count as changes of the strip.
  mirror.SetTimerEnabled(Timer::tmInsim, true);
  mirror.SetMenuChecked(MenuItem::German1, true);
  EXPECT_FALSE(mirror.TakeChanged());

  mirror.SetCaption(Label::lblGear, "4");
  mirror.SetCell(0, 1, "1.");
  // Two changes give a single true, because taking it clears the mark for both.
  EXPECT_TRUE(mirror.TakeChanged());
  EXPECT_FALSE(mirror.TakeChanged());
}

}  // namespace
}  // namespace tachlyn
