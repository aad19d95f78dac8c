/*
 * Checks where a click on Rearangedisplay1 puts the dashboard strip and the simulator's window.
 * Each table row sets up a headless desktop, clicks the item once and compares the strip's place
 * and the logged platform calls with the literal values of the row. The first table leaves the
 * view's scale alone and checks the whole log in its order; the second sets a scale and checks
 * only the strip and the simulator's move. A last test runs without a simulator window. Screen,
 * taskbar and scale have to be set before the click, since the places are worked out from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "headless/headless_core.h"

namespace tachlyn {
namespace {

// A row's label as the name of its test.
const auto NameOfRow = [](const auto& row) {
  std::string name = row.param.label;
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores in a test name, and no name twice in
    // a suite. Only spaces are replaced here, so a label with a hyphen, a dot or a percent sign
    // would be refused, as would a repeated label.
    if (c == ' ') c = '_';
  }
  return name;
};

// Taskbars are given as left, top, right, bottom, while the strip's WindowRect is left, top,
// width, height. The bottom taskbar {0, 994, 1280, 1024} is thus 30 rows high, and the strip above
// it starts at 994 - 105 = 889.
struct ArrangementCase {
  std::string label;
  ScreenSize screen;
  std::optional<ScreenRect> taskbar;
  int dashboard_top;
  std::string simulator_move;  // the platform line of the move
  // Stands last with a default so that rows with an ordinary taskbar can leave it out.
  bool taskbar_auto_hidden = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing row would be printed as raw bytes.
void PrintTo(const ArrangementCase& c, std::ostream* out) { *out << c.label; }

class ArrangementTable : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(ArrangementTable, DocksTheStripAndFitsTheSimulatorAboveIt) {
  const ArrangementCase& c = GetParam();
  HeadlessCore core;
  core.desktop.screen = c.screen;
  core.desktop.taskbar = c.taskbar;
  core.desktop.taskbar_auto_hidden = c.taskbar_auto_hidden;
  core.desktop.simulator_window = true;
  // Two different values that are not the centre of the screen: the x of 300 must survive the
  // click, while the y of 500 must give way to a point 20 rows above the strip.
  core.desktop.cursor = {300, 500};

  core.Click(MenuItem::Rearangedisplay1);

  EXPECT_EQ(core.view.WindowPlace(), (WindowRect{0, c.dashboard_top, c.screen.width, 105}));
  const std::string dock =
      "dock 0 " + std::to_string(c.dashboard_top) + " " + std::to_string(c.screen.width) + " 105";
  // The comparison covers the complete log, so an extra call or a changed order fails too: the
  // strip docks first, then the simulator is moved and raised, and the cursor goes last.
  const std::vector<std::string> expected = {dock, c.simulator_move, "raisesim",
                                             "cursor 300 " + std::to_string(c.dashboard_top - 20)};
  EXPECT_EQ(core.log.Take(), expected);
}

// The simulator's window starts 4 pixels left of the screen and is 8 wider, so 1280 becomes 1288.
// Its top is 20 above the usable area and its height reaches down to the strip: with the taskbar
// at the bottom 889 + 20 = 909, with one of 30 rows at the top it starts at 30 - 20 = 10 and is
// 919 - 10 = 909 high. On the wide screen 1040 is less than 3840 / 2 = 1920, so the strip is
// placed from the screen's end: 1080 - 105 = 975.
INSTANTIATE_TEST_SUITE_P(
    ScreensAndTaskbars, ArrangementTable,
    ::testing::Values(ArrangementCase{"taskbar at the bottom",
                                      {1280, 1024},
                                      ScreenRect{0, 994, 1280, 1024},
                                      889,
                                      "movesim -4 -20 1288 909"},
                      ArrangementCase{"taskbar at the top",
                                      {1280, 1024},
                                      ScreenRect{0, 0, 1280, 30},
                                      919,
                                      "movesim -4 10 1288 909"},
                      ArrangementCase{"taskbar on the left is ignored",
                                      {1280, 1024},
                                      ScreenRect{0, 0, 60, 1024},
                                      919,
                                      "movesim -4 -20 1288 939"},
                      ArrangementCase{
                          "no taskbar", {1600, 900}, std::nullopt, 795, "movesim -4 -20 1608 815"},
                      // The bottom test compares the top with half the width: a wide screen's
                      // taskbar is not recognised and the strip covers it.
                      ArrangementCase{"wide screen covers its taskbar",
                                      {3840, 1080},
                                      ScreenRect{0, 1040, 3840, 1080},
                                      975,
                                      "movesim -4 -20 3848 995"},
                      // Its window lies almost off the screen: the strip would sit that far
                      // above the bottom, and the taskbar slide over it when it shows.
                      ArrangementCase{"autohidden taskbar at the bottom reserves nothing",
                                      {1280, 1024},
                                      ScreenRect{0, 1022, 1280, 1024},
                                      919,
                                      "movesim -4 -20 1288 939",
                                      true},
                      ArrangementCase{"autohidden taskbar at the top reserves nothing",
                                      {1280, 1024},
                                      ScreenRect{0, 0, 1280, 2},
                                      919,
                                      "movesim -4 -20 1288 939",
                                      true}),
    NameOfRow);

// Holds the whole rectangle of the strip, because its height changes with the scale as well as its
// top.
struct ScaledCase {
  std::string label;
  ScreenSize screen;
  std::optional<ScreenRect> taskbar;
  double scale;
  WindowRect strip;
  std::string simulator_move;
};

void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.label; }

class ScaledArrangementTable : public ::testing::TestWithParam<ScaledCase> {};

// The strip is round(105 s) rows of the screen's own pixels, and the simulator's window ends
// exactly where the strip begins (its frame reaches 20 pixels above the usable area).
TEST_P(ScaledArrangementTable, TheStripTakesItsScaledRowsAndTheSimulatorMeetsIt) {
  const ScaledCase& c = GetParam();
  HeadlessCore core;
  core.desktop.screen = c.screen;
  core.desktop.taskbar = c.taskbar;
  core.desktop.simulator_window = true;
  // Has to precede the click, which reads the scale to size the strip; nothing here arranges the
  // windows again afterwards.
  core.view.SetScale(c.scale);

  core.Click(MenuItem::Rearangedisplay1);

  EXPECT_EQ(core.view.WindowPlace(), c.strip);
  const std::vector<std::string> log = core.log.Take();
  // An ASSERT, not an EXPECT, because the next line indexes the log and would read past its end if
  // the simulator had not been moved.
  ASSERT_GE(log.size(), 2U);
  // Entry 0 is the docking of the strip, entry 1 the simulator's move; the calls after them are
  // left to the first table.
  EXPECT_EQ(log[1], c.simulator_move);
}

// The scaled height is rounded before it is subtracted. At 1.25 the strip has 131.25, so 131 rows,
// and starts at 994 - 131 = 863; at 1.5 it has 157.5, rounded up to 158, and starts at 1024 - 158
// = 866. The simulator's height follows from that top: 863 + 20 = 883, or 866 - 10 = 856 below the
// taskbar at the top. The wide screen's taskbar is ignored at 1.25 too: 1080 - 131 = 949.
INSTANTIATE_TEST_SUITE_P(ScreensAtScales, ScaledArrangementTable,
                         ::testing::Values(ScaledCase{"100 percent on 1280x1024 with its taskbar",
                                                      {1280, 1024},
                                                      ScreenRect{0, 994, 1280, 1024},
                                                      1.0,
                                                      {0, 889, 1280, 105},
                                                      "movesim -4 -20 1288 909"},
                                           ScaledCase{"125 percent on 1280x1024 with its taskbar",
                                                      {1280, 1024},
                                                      ScreenRect{0, 994, 1280, 1024},
                                                      1.25,
                                                      {0, 863, 1280, 131},
                                                      "movesim -4 -20 1288 883"},
                                           ScaledCase{"150 percent below a taskbar at the top",
                                                      {1280, 1024},
                                                      ScreenRect{0, 0, 1280, 30},
                                                      1.5,
                                                      {0, 866, 1280, 158},
                                                      "movesim -4 10 1288 856"},
                                           ScaledCase{"200 percent on 1600x900",
                                                      {1600, 900},
                                                      std::nullopt,
                                                      2.0,
                                                      {0, 690, 1600, 210},
                                                      "movesim -4 -20 1608 710"},
                                           ScaledCase{"150 percent on 2560x1440",
                                                      {2560, 1440},
                                                      std::nullopt,
                                                      1.5,
                                                      {0, 1282, 2560, 158},
                                                      "movesim -4 -20 2568 1302"},
                                           ScaledCase{"200 percent on 3840x2160",
                                                      {3840, 2160},
                                                      std::nullopt,
                                                      2.0,
                                                      {0, 1950, 3840, 210},
                                                      "movesim -4 -20 3848 1970"},
                                           ScaledCase{"175 percent rounds its rows",
                                                      {3840, 2160},
                                                      std::nullopt,
                                                      1.75,
                                                      {0, 1976, 3840, 184},
                                                      "movesim -4 -20 3848 1996"},
                                           ScaledCase{
                                               "125 percent on a wide screen covering its taskbar",
                                               {3840, 1080},
                                               ScreenRect{0, 1040, 3840, 1080},
                                               1.25,
                                               {0, 949, 3840, 131},
                                               "movesim -4 -20 3848 969"}),
                         NameOfRow);

// The screen size is not set, so the expected width of 1280 rests on the default of HeadlessCore,
// as does the cursor's starting point of 640, 512. One log line only: with no simulator window
// there is nothing to move or raise, and the cursor is left where it was.
TEST(Arrangement, WithoutTheSimulatorOnlyTheStripIsPlacedAndTheCursorStays) {
  HeadlessCore core;
  core.desktop.taskbar = ScreenRect{0, 994, 1280, 1024};
  core.Click(MenuItem::Rearangedisplay1);
  EXPECT_EQ(core.view.WindowPlace(), (WindowRect{0, 889, 1280, 105}));
  EXPECT_EQ(core.log.Take(), std::vector<std::string>{"dock 0 889 1280 105"});
  EXPECT_EQ(core.desktop.cursor, (ScreenPoint{640, 512}));
}

}  // namespace
}  // namespace tachlyn
