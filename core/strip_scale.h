// The strip's scale: how many screen pixels one pixel of the window's design takes. The design is
// 1280 x 105 pixels for a screen at 96 DPI; at scale s every place, size and font of it is s times
// as large, in the same pixels the screen is measured in.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tachlyn {

inline constexpr int kDesignWidth = 1280;
inline constexpr int kDesignHeight = 105;

// The pixels that `design` pixels take at `scale`, to the nearest whole one.
[[nodiscard]] inline int ScaledPixels(int design, double scale) {
  return static_cast<int>(std::lround(design * scale));
}

// The character height of a font of `design` pixels at `scale`: the largest whole pixel size that
// is not larger, so that a text that fits its box in the design still fits it at the scale.
[[nodiscard]] inline int ScaledFontPixels(int design, double scale) {
  constexpr double kRoundingSlack = 1e-9;  // 0.1 x 30 is 2.9999... in doubles
  return static_cast<int>(std::floor(design * scale + kRoundingSlack));
}

// A box of the design: left, top, width and height in design pixels.
struct DesignBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DesignBox&, const DesignBox&) = default;
};

// The box at `scale`. Its edges are scaled, not its size, so that boxes that meet in the design
// still meet at any scale.
[[nodiscard]] inline DesignBox ScaledBox(DesignBox box, double scale) {
  const int left = ScaledPixels(box.left, scale);
  const int top = ScaledPixels(box.top, scale);
  return {left, top, ScaledPixels(box.left + box.width, scale) - left,
          ScaledPixels(box.top + box.height, scale) - top};
}

// The part of a strip `strip_width` x `strip_height` pixels right of the design at `scale`: the
// window's colour now, and the place a panel of its own can take (a race engineer's).
[[nodiscard]] inline DesignBox SpareRegion(int strip_width, int strip_height, double scale) {
  const int left = std::min(ScaledPixels(kDesignWidth, scale), strip_width);
  return {left, 0, strip_width - left, strip_height};
}

// The user's choice of the strip's size: the screen's own scale, or a fixed one.
enum class StripSize : std::uint8_t { Auto, Percent100, Percent125, Percent150, Percent200 };

struct StripSizeChoice {
  StripSize size;
  int percent;  // 0 for Auto
};
inline constexpr std::array<StripSizeChoice, 5> kStripSizes = {{
    {StripSize::Auto, 0},
    {StripSize::Percent100, 100},
    {StripSize::Percent125, 125},
    {StripSize::Percent150, 150},
    {StripSize::Percent200, 200},
}};

// The scales a screen may ask for: below the design's own size the strip's texts are no longer
// readable, and above four times a 105-pixel strip would take half of an 8K screen.
inline constexpr double kSmallestScale = 1.0;
inline constexpr double kLargestScale = 4.0;

// The scale the strip is drawn at: the screen's (the system's DPI over 96) for Auto, else the
// chosen one.
[[nodiscard]] inline double ScaleFor(StripSize size, double screen_scale) {
  for (const StripSizeChoice& choice : kStripSizes) {
    if (choice.size == size && choice.percent != 0) return choice.percent / 100.0;
  }
  if (!(screen_scale >= kSmallestScale)) return kSmallestScale;  // NaN included
  return screen_scale > kLargestScale ? kLargestScale : screen_scale;
}

}  // namespace tachlyn
