#include "dashboard/qt/dash_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "dashboard/qt/dashboard_fonts.h"
#include "dashboard/qt/repaint_on_change.h"

namespace tachlyn {

DashLabel::DashLabel(QWidget* parent) : QWidget(parent) {
  // Right clicks go on to the window, which opens the popup menu.
  setContextMenuPolicy(Qt::NoContextMenu);
  MeasureFont();
}

void DashLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  laid_out_ = false;
  FitToText();
  update();
}

void DashLabel::setAlignment(Qt::Alignment alignment) {
  RepaintOnChange(*this, alignment_, alignment & Qt::AlignHorizontal_Mask);
}

void DashLabel::setAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  FitToText();
}

void DashLabel::setOpaque(bool opaque) { RepaintOnChange(*this, opaque_, opaque); }

void DashLabel::setTextColor(const QColor& colour) { RepaintOnChange(*this, text_colour_, colour); }

void DashLabel::setBackColor(const QColor& colour) { RepaintOnChange(*this, back_colour_, colour); }

QString DashLabel::PaintedText() const { return seven_segment_ ? SevenSegmentText(text_) : text_; }

void DashLabel::MeasureFont() {
  const QFontMetrics metrics(font());
  font_height_ = metrics.height();
  font_ascent_ = metrics.ascent();
  blank_width_ = metrics.horizontalAdvance(QLatin1Char(' '));
  seven_segment_ = IsSevenSegmentFamily(font().family());
  laid_out_ = false;
}

// A text may change several times between two paints, so it is laid out only when it is painted
// or when an auto-size label fits its box to it.
void DashLabel::LayOut() {
  if (laid_out_) return;
  painted_ = PaintedText();
  painted_advance_ = QFontMetricsF(font()).horizontalAdvance(painted_);
  laid_out_ = true;
}

void DashLabel::FitToText() {
  if (!auto_size_) return;
  LayOut();
  // An empty caption is measured as one blank, so the label keeps a height and a small width.
  const int width = text_.isEmpty() ? blank_width_ : qRound(painted_advance_);
  const int height = font_height_;
  const QRect box = geometry();
  const int left = alignment_.testFlag(Qt::AlignRight) ? box.right() + 1 - width : box.left();
  setGeometry(left, box.top(), width, height);
}

void DashLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (opaque_) painter.fillRect(rect(), back_colour_);
  LayOut();
  if (painted_.isEmpty()) return;
  painter.setPen(text_colour_);
  painter.setFont(font());
  // A text a little wider than a fixed box loses a pixel at each end, mostly the glyphs' margins,
  // rather than a whole stroke at one end.
  const Qt::Alignment horizontal =
      qRound(painted_advance_) <= width() ? alignment_ : Qt::AlignHCenter;
  qreal left = 0;
  if (horizontal.testFlag(Qt::AlignRight)) {
    left = width() - painted_advance_;
  } else if (horizontal.testFlag(Qt::AlignHCenter)) {
    left = (width() - painted_advance_) / 2;
  }
  // The big digits sit in the middle of their box, on whole pixels like their unlit twins.
  const int top = seven_segment_ ? std::max(0, (height() - font_height_) / 2) : 0;
  painter.drawText(QPointF(left, top + font_ascent_), painted_);
}

void DashLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    MeasureFont();
    FitToText();
  }
  QWidget::changeEvent(event);
}

}  // namespace tachlyn
