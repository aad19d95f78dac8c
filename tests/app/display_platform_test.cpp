/*
 * Checks when the program asks for X11 and when it leaves the platform to the toolkit. A table of
 * sessions is run through ChooseDisplayPlatform with a fixed answer about the X display. A second
 * test counts how often that answer is asked for, and a third sorts platform names by whether
 * windows can dock there.
 */
#include "app/display_platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tachlyn {
namespace {

struct PlatformCase {
  std::string label;
  DisplaySession session;
  bool x_display_reachable;
  DisplayPlatform platform;
};

// GoogleTest finds this by argument-dependent lookup and prints the label of a failing row instead
// of its raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.label; }

class DisplayPlatformTable : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(DisplayPlatformTable, RunsOnX11InAWaylandSessionWithXWaylandUnlessTheUserChose) {
  const auto reachable = [] { return true; };
  const auto unreachable = [] { return false; };
  const PlatformCase& c = GetParam();
  // Each lambda has a type of its own; the unary plus turns both into the same function pointer
  // type for the conditional.
  EXPECT_EQ(ChooseDisplayPlatform(c.session, c.x_display_reachable ? +reachable : +unreachable),
            c.platform);
}

constexpr auto X11 = DisplayPlatform::X11;
constexpr auto Toolkit = DisplayPlatform::ToolkitsChoice;

INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplayPlatformTable,
    ::testing::Values(
        PlatformCase{"X11 session", {"", false, "", "x11"}, true, Toolkit},
        PlatformCase{"Wayland display and XWayland", {"", false, "wayland-0", ""}, true, X11},
        PlatformCase{"Wayland session type and XWayland", {"", false, "", "wayland"}, true, X11},
        PlatformCase{
            "Wayland without XWayland", {"", false, "wayland-0", "wayland"}, false, Toolkit},
        PlatformCase{"QT_QPA_PLATFORM chosen", {"wayland", false, "wayland-0", ""}, true, Toolkit},
        PlatformCase{"-platform chosen", {"", true, "wayland-0", ""}, true, Toolkit},
        PlatformCase{"no display at all", {"", false, "", "tty"}, false, Toolkit}));

// An X11 session does not wait for an X server to answer: the toolkit finds it itself.
TEST(DisplayPlatform, AsksForTheXServerOnlyInAWaylandSessionWithoutAChoice) {
  // Static, so that the lambda can count without a capture. It answers true each time, and only
  // the third call below may raise the count, from 0 to 1.
  static int asked = 0;
  const auto ask = [] { return ++asked > 0; };
  EXPECT_EQ(ChooseDisplayPlatform({"", false, "", "x11"}, ask), Toolkit);
  EXPECT_EQ(ChooseDisplayPlatform({"xcb", false, "wayland-0", ""}, ask), Toolkit);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(ChooseDisplayPlatform({"", false, "wayland-0", ""}, ask), X11);
  EXPECT_EQ(asked, 1);
}

TEST(DisplayPlatform, OnlyWaylandPlatformsCannotDock) {
  EXPECT_TRUE(CannotDockOn("wayland"));
  EXPECT_TRUE(CannotDockOn("wayland-egl"));
  EXPECT_FALSE(CannotDockOn("xcb"));
  EXPECT_FALSE(CannotDockOn("offscreen"));
}

}  // namespace
}  // namespace tachlyn
