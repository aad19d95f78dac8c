// A horizontal gauge bar of the dashboard strip: a single border, filled from the left in the fore
// colour over the back colour. The progress is clamped to minimum..maximum; the filled share is
// taken in whole percent (truncated) and the filled width is that share of the inner width
// (truncated).
#pragma once

#include <QColor>
#include <cstdint>

#include "dashboard/qt/dash_part.h"

namespace tachlyn {

class DashGauge : public DashPart {
  Q_OBJECT
  Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
  Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
  Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
  Q_PROPERTY(int progress READ progress WRITE setProgress)

 public:
  static constexpr int kBorder = 1;

  explicit DashGauge(QWidget* strip = nullptr);

  [[nodiscard]] QColor foreColor() const { return fore_colour_; }
  void setForeColor(const QColor& colour);
  [[nodiscard]] QColor backColor() const { return back_colour_; }
  void setBackColor(const QColor& colour);
  [[nodiscard]] int minValue() const { return minimum_; }
  void setMinValue(int minimum);
  [[nodiscard]] int maxValue() const { return maximum_; }
  void setMaxValue(int maximum);
  [[nodiscard]] int progress() const { return progress_; }
  // Clamped to minimum..maximum.
  void setProgress(std::int64_t progress);

  // The border at the strip's scale: kBorder pixels times the scale, at least kBorder.
  void setScale(double scale);

  [[nodiscard]] int PercentDone() const;
  [[nodiscard]] int FilledWidth() const;

  void Paint(QPainter& painter) const override;

 private:
  QColor fore_colour_{0, 0, 128};
  QColor back_colour_{138, 185, 236};
  int minimum_ = 0;
  int maximum_ = 100;
  int progress_ = 0;
  int border_ = kBorder;
};

}  // namespace tachlyn
