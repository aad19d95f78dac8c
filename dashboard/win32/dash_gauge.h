// A horizontal gauge bar: a single border (thicker at the scales where one pixel of the design
// is two or more), filled from the left in the fore colour over the back
// colour. The progress is clamped to minimum..maximum; the filled share is taken in whole percent
// (truncated) and the filled width is that share of the inner width (truncated).
#pragma once

#include <windows.h>

#include <cstdint>

#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

class DashGauge {
 public:
  static constexpr int kBorder = 1;

  explicit DashGauge(const layout::GaugeLayout& design)
      : design_(design),
        back_colour_(design.back),
        progress_(design.progress),
        visible_(design.visible),
        box_(design.box) {}

  // Each setter answers whether the value changed.
  bool SetProgress(std::int64_t progress);
  bool SetBackColour(Colour colour);
  bool SetVisible(bool visible);
  // Places the gauge at `scale` (core/strip_scale.h).
  void SetScale(double scale);

  [[nodiscard]] int Progress() const { return progress_; }
  [[nodiscard]] Colour BackColour() const { return back_colour_; }
  [[nodiscard]] bool Visible() const { return visible_; }
  [[nodiscard]] const layout::Box& Box() const { return box_; }
  [[nodiscard]] int PercentDone() const;
  [[nodiscard]] int FilledWidth() const;

  void Paint(HDC dc) const;

 private:
  const layout::GaugeLayout& design_;
  Colour back_colour_;
  int progress_;
  bool visible_;
  layout::Box box_;
  int border_ = kBorder;
};

}  // namespace tachlyn::win32
