/*
 * Keeps a value within a range and paints it as a bar. A change of either bound passes through
 * setProgress, which clamps the value again. Paint works out the fill afresh from PercentDone
 * through FilledWidth, so no width is stored.
 */
#include "dashboard/qt/dash_gauge.h"

#include <QPainter>
#include <algorithm>

#include "core/strip_scale.h"
#include "dashboard/qt/repaint_on_change.h"

namespace tachlyn {

DashGauge::DashGauge(QWidget* strip) : DashPart(strip) {}

void DashGauge::setForeColor(const QColor& colour) { RepaintOnChange(*this, fore_colour_, colour); }

void DashGauge::setBackColor(const QColor& colour) { RepaintOnChange(*this, back_colour_, colour); }

void DashGauge::setMinValue(int minimum) {
  minimum_ = minimum;
  // A minimum past the maximum drags it along: 150 on 0..100 gives 150..150, so std::clamp gets
  // ordered bounds.
  maximum_ = std::max(maximum_, minimum_);
  setProgress(progress_);
  // The filled share moves with the range even when progress_ stays the same.
  update();
}

void DashGauge::setMaxValue(int maximum) {
  maximum_ = maximum;
  minimum_ = std::min(minimum_, maximum_);
  setProgress(progress_);
  update();
}

void DashGauge::setProgress(std::int64_t progress) {
  // Clamped in 64 bits before the cast, so 5000000000 becomes the maximum instead of wrapping.
  RepaintOnChange(*this, progress_,
                  static_cast<int>(std::clamp<std::int64_t>(progress, minimum_, maximum_)));
}

int DashGauge::PercentDone() const {
  // An empty range would divide by zero below.
  if (maximum_ == minimum_) return 0;
  return static_cast<int>(static_cast<std::int64_t>(progress_ - minimum_) * 100 /
                          (maximum_ - minimum_));
}

void DashGauge::setScale(double scale) {
  RepaintOnChange(*this, border_, std::max(kBorder, ScaledPixels(kBorder, scale)));
}

int DashGauge::FilledWidth() const {
  const int inner = std::max(0, width() - 2 * border_);
  // Truncated twice: 200 in 0..300 is 66 percent, and 66 percent of 40 inner pixels is 26.
  return inner * PercentDone() / 100;
}

void DashGauge::Paint(QPainter& painter) const {
  const QRect inner = rect().adjusted(border_, border_, -border_, -border_);
  painter.fillRect(rect(), QColor(64, 64, 64));  // the border, where the inside leaves it
  painter.fillRect(inner, back_colour_);
  painter.fillRect(QRect(inner.left(), inner.top(), FilledWidth(), inner.height()), fore_colour_);
}

}  // namespace tachlyn
