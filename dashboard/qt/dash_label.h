// A text label of the dashboard strip: plain text in one font and colour, aligned left or right in
// its box. An auto-size label fits its box to the text whenever the text or the font changes and
// keeps the edge it is aligned to; a fixed label keeps its box and clips a text too wide for it at
// the end away from its alignment. An opaque label fills its box with its back colour first; a
// transparent one draws only the text over what lies beneath.
#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include "dashboard/qt/dash_part.h"
#include "dashboard/qt/line_shaper.h"

namespace tachlyn {

class DashLabel : public DashPart {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
  Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
  Q_PROPERTY(bool opaque READ opaque WRITE setOpaque)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)

 public:
  explicit DashLabel(QWidget* strip = nullptr);

  [[nodiscard]] const QString& text() const { return text_; }
  void setText(const QString& text);
  [[nodiscard]] Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  [[nodiscard]] bool autoSize() const { return auto_size_; }
  void setAutoSize(bool auto_size);
  [[nodiscard]] bool opaque() const { return opaque_; }
  void setOpaque(bool opaque);
  [[nodiscard]] QColor textColor() const { return text_colour_; }
  void setTextColor(const QColor& colour);
  [[nodiscard]] QColor backColor() const { return back_colour_; }
  void setBackColor(const QColor& colour);

  // The text as painted: the seven-segment face shows a blank as an unlit digit.
  [[nodiscard]] QString PaintedText() const;

  void Paint(QPainter& painter) const override;
  [[nodiscard]] bool CoversBox() const override { return opaque_; }

 protected:
  void FontChanged() override;

 private:
  void MeasureFont();
  void LayOut() const;
  // Where the laid-out line starts in the box.
  [[nodiscard]] QPointF Origin() const;
  [[nodiscard]] QRect ChangedGlyphs(const QList<QGlyphRun>& before, QPointF before_origin) const;
  void FitToText();

  QString text_;
  // painted_ and its width are those of text_ in the current font once laid_out_ holds.
  mutable bool laid_out_ = false;
  mutable QString painted_;
  mutable qreal painted_advance_ = 0;
  mutable qreal baseline_ = 0;  // from the top of the laid-out line
  mutable QList<QGlyphRun> glyphs_;
  mutable LineShaper shaper_;
  // Measures of the font, taken when it changes.
  int font_height_ = 0;
  int font_ascent_ = 0;
  int blank_width_ = 0;
  bool seven_segment_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool auto_size_ = false;
  bool opaque_ = false;
  QColor text_colour_{0, 0, 128};
  QColor back_colour_{138, 185, 236};
};

}  // namespace tachlyn
