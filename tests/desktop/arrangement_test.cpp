#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "headless/headless_core.h"

namespace tachlyn {
namespace {

struct ArrangementCase {
  std::string label;
  ScreenSize screen;
  std::optional<ScreenRect> taskbar;
  int dashboard_top;
  std::string simulator_move;  // the platform line of the move
  bool taskbar_auto_hidden = false;
};

void PrintTo(const ArrangementCase& c, std::ostream* out) { *out << c.label; }

class ArrangementTable : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(ArrangementTable, DocksTheStripAndFitsTheSimulatorAboveIt) {
  const ArrangementCase& c = GetParam();
  HeadlessCore core;
  core.desktop.screen = c.screen;
  core.desktop.taskbar = c.taskbar;
  core.desktop.taskbar_auto_hidden = c.taskbar_auto_hidden;
  core.desktop.simulator_window = true;
  core.desktop.cursor = {300, 500};

  core.Click(MenuItem::Rearangedisplay1);

  EXPECT_EQ(core.view.WindowPlace(), (WindowRect{0, c.dashboard_top, c.screen.width, 105}));
  const std::string dock =
      "dock 0 " + std::to_string(c.dashboard_top) + " " + std::to_string(c.screen.width) + " 105";
  const std::vector<std::string> expected = {dock, c.simulator_move, "raisesim",
                                             "cursor 300 " + std::to_string(c.dashboard_top - 20)};
  EXPECT_EQ(core.log.Take(), expected);
}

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
    [](const auto& row) {
      std::string name = row.param.label;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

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
