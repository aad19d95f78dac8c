// The Win32 strip at a scale: every component at the scaled edges of its design box, the fonts
// and the pictures at the scale, and back at scale 1 the design's pixels exactly.
#include <gtest/gtest.h>

#include <string>

#include "win32_fixture.h"

namespace tachlyn {
namespace {

using testing::Snapshot;
using win32::layout::Box;
using win32::layout::Scaled;
using Win32ScaleTest = testing::Win32WindowTest;

TEST(ArtworkPercent, TheExactRenderingOrTheNextLargerOne) {
  struct Case {
    double scale;
    int percent;
  };
  for (const Case c : {Case{1.0, 100}, Case{1.1, 125}, Case{1.25, 125}, Case{1.5, 150},
                       Case{1.76, 200}, Case{2.0, 200}, Case{2.6, 300}, Case{4.0, 300}}) {
    EXPECT_EQ(win32::ArtworkPercentFor(c.scale), c.percent) << c.scale;
  }
}

TEST_F(Win32ScaleTest, EveryPartTakesItsScaledBoxFontAndPicture) {
  view.SetProgress(Gauge::gGas, 100);
  const Snapshot before(window);
  const Box speed = window.LabelOf(Label::lblSpeedFG).Box();
  const int digit_height = window.LabelOf(Label::lblSpeedFG).Font().height;
  const Box gas = window.GaugeOf(Gauge::gGas).Box();
  const Box tc = window.PictureOf(Picture::imgTC).Box();
  const RECT cell = window.Grid().CellRect(2, 3);

  for (const double scale : {1.5, 2.0, 1.1}) {
    SCOPED_TRACE(scale);
    view.SetScale(scale);
    EXPECT_EQ(view.Scale(), scale);
    EXPECT_EQ(window.LabelOf(Label::lblSpeedFG).Box(), Scaled(speed, scale));
    EXPECT_EQ(window.GaugeOf(Gauge::gGas).Box(), Scaled(gas, scale));
    EXPECT_EQ(window.PictureOf(Picture::imgTC).Box(), Scaled(tc, scale));
    const RECT scaled_cell = window.Grid().CellRect(2, 3);
    EXPECT_EQ(scaled_cell.left, ScaledPixels(cell.left, scale));
    EXPECT_EQ(scaled_cell.bottom, ScaledPixels(cell.bottom, scale));
    // The seven-segment digits at the scale of their pixel height, not a stretched bitmap.
    const int height = window.LabelOf(Label::lblSpeedFG).Font().height;
    EXPECT_NEAR(height, digit_height * scale, 0.1 * digit_height * scale);
    // The background as rendered at the nearest scale at or above, drawn across the scaled strip.
    const win32::Bitmap* background = window.PictureOf(Picture::Image4).Shown();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->width,
              ScaledPixels(kDesignWidth, win32::ArtworkPercentFor(scale) / 100.0));
    const int width = ScaledPixels(kDesignWidth, scale);
    const Snapshot shown(window, width, ScaledPixels(kDesignHeight, scale));
    const Box bar = Scaled(gas, scale);
    EXPECT_EQ(shown.At(bar.left + bar.width - 3, bar.top + bar.height / 2), colours::kGreen);
    EXPECT_NE(shown.At(width - 1, ScaledPixels(kDesignHeight, scale) - 1), colours::kWindow)
        << "the background reaches the scaled design's corner";
  }

  view.SetScale(1.0);
  EXPECT_EQ(window.LabelOf(Label::lblSpeedFG).Box(), speed);
  EXPECT_EQ(window.PictureOf(Picture::Image4).Shown()->width, kDesignWidth);
  const Snapshot after(window);
  for (int y = 0; y < kDesignHeight; ++y) {
    for (int x = 0; x < kDesignWidth; ++x) {
      ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tachlyn
