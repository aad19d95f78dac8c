/*
 * Checks how a taskbar is derived from the part of the screen that the published work area leaves
 * out. Each row gives a work area, optionally the rectangle of the program's own strip, and the
 * band expected as the taskbar. The strip's own rows must not be taken for a taskbar, and unusable
 * work areas must give none.
 */
#include "desktop/work_area.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tachlyn {
namespace {

struct WorkAreaCase {
  std::string label;
  // Holds edges, not a size: {0, 32, 1280, 1024} is 992 rows high.
  ScreenRect work_area;
  std::optional<ScreenRect> own_strip;
  std::optional<ScreenRect> taskbar;
};

void PrintTo(const WorkAreaCase& c, std::ostream* out) { *out << c.label; }

class WorkAreaTable : public ::testing::TestWithParam<WorkAreaCase> {};

constexpr ScreenSize kScreen{1280, 1024};

TEST_P(WorkAreaTable, TakesTheBandTheWorkAreaLeavesOut) {
  const WorkAreaCase& c = GetParam();
  EXPECT_EQ(TaskbarOutsideWorkArea(kScreen, c.work_area, c.own_strip), c.taskbar);
}

// A strip at 875 to 980 touches a work area ending at 875, so its rows count as free and the band
// 980 to 1024 remains. When the work area already ends at 850, the strip no longer touches it, and
// the whole band 850 to 1024 is the taskbar, strip rows included.
INSTANTIATE_TEST_SUITE_P(
    Panels, WorkAreaTable,
    ::testing::Values(
        WorkAreaCase{"whole screen", {0, 0, 1280, 1024}, std::nullopt, std::nullopt},
        WorkAreaCase{
            "panel at the bottom", {0, 0, 1280, 980}, std::nullopt, {{0, 980, 1280, 1024}}},
        WorkAreaCase{"top bar", {0, 32, 1280, 1024}, std::nullopt, {{0, 0, 1280, 32}}},
        WorkAreaCase{"panel on the left", {48, 0, 1280, 1024}, std::nullopt, {{0, 0, 48, 1024}}},
        WorkAreaCase{
            "panel on the right", {0, 0, 1232, 1024}, std::nullopt, {{1232, 0, 1280, 1024}}},
        WorkAreaCase{"top bar and bottom panel: the bottom wins",
                     {0, 32, 1280, 980},
                     std::nullopt,
                     {{0, 980, 1280, 1024}}},
        WorkAreaCase{"the strip's own rows at the bottom are no taskbar",
                     {0, 0, 1280, 919},
                     {{0, 919, 1280, 1024}},
                     std::nullopt},
        WorkAreaCase{"the strip's own rows above a panel leave the panel",
                     {0, 0, 1280, 875},
                     {{0, 875, 1280, 980}},
                     {{0, 980, 1280, 1024}}},
        WorkAreaCase{"the strip's own rows and a top bar leave the top bar",
                     {0, 32, 1280, 919},
                     {{0, 919, 1280, 1024}},
                     {{0, 0, 1280, 32}}},
        WorkAreaCase{"a panel grown over the strip",
                     {0, 0, 1280, 850},
                     {{0, 875, 1280, 980}},
                     {{0, 850, 1280, 1024}}},
        WorkAreaCase{
            "a work area beyond the screen", {0, 0, 2560, 1024}, std::nullopt, std::nullopt},
        WorkAreaCase{"an empty work area", {0, 500, 1280, 500}, std::nullopt, std::nullopt}));

}  // namespace
}  // namespace tachlyn
