#include "dashboard/qt/dash_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <algorithm>
#include <utility>

#include "dashboard/qt/dashboard_fonts.h"
#include "dashboard/qt/repaint_on_change.h"

namespace tachlyn {
namespace {

// The left edge of a text `advance` pixels wide in a box `width` pixels wide. A text that fits is
// placed by its alignment. One that does not keeps the edge it is aligned to and is clipped at the
// far end: a left-aligned text loses its end at the right, a right-aligned one its beginning at
// the left. A centred text is read from its beginning, so one that does not fit starts where its
// reading direction starts (the left, the right for a right-to-left text) and loses its end.
qreal TextLeft(Qt::Alignment alignment, qreal advance, int width, bool right_to_left) {
  if (alignment.testFlag(Qt::AlignRight)) return width - advance;
  if (!alignment.testFlag(Qt::AlignHCenter)) return 0;
  if (advance <= width) return (width - advance) / 2;
  return right_to_left ? width - advance : 0;
}

}  // namespace

DashLabel::DashLabel(QWidget* strip) : DashPart(strip) { MeasureFont(); }

void DashLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  if (auto_size_ || !laid_out_) {
    laid_out_ = false;
    FitToText();
    update();
    return;
  }
  // A number that changes in a fixed box mostly changes a digit or two: only those are repainted.
  const QList<QGlyphRun> before = std::move(glyphs_);
  const QPointF before_origin = Origin();
  laid_out_ = false;
  LayOut();
  update(ChangedGlyphs(before, before_origin));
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
  shaper_ = LineShaper(font());
  laid_out_ = false;
}

// A text is laid out when it is painted, when an auto-size label fits its box to it, and when a
// label already painted changes its text, to find the glyphs that changed. Its glyphs are shaped
// once and kept: a label is painted again whenever something beneath or beside it changes.
void DashLabel::LayOut() const {
  if (laid_out_) return;
  painted_ = PaintedText();
  ShapedLine line = shaper_.Shape(painted_);
  painted_advance_ = line.advance;
  baseline_ = line.ascent;
  glyphs_ = std::move(line.glyphs);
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

QPointF DashLabel::Origin() const {
  const qreal left = TextLeft(alignment_, painted_advance_, width(), painted_.isRightToLeft());
  // The big digits sit in the middle of their box, on whole pixels like their unlit twins.
  const int top = seven_segment_ ? std::max(0, (height() - font_height_) / 2) : 0;
  return {left, top + font_ascent_ - baseline_};
}

// The boxes of the glyphs that differ from those painted before, or that moved, with a margin for
// their anti-aliased edges. Glyphs of another face or another number of them change the whole box.
QRect DashLabel::ChangedGlyphs(const QList<QGlyphRun>& before, QPointF before_origin) const {
  if (before.size() != 1 || glyphs_.size() != 1) return rect();
  const QGlyphRun& was = before.front();
  const QGlyphRun& now = glyphs_.front();
  const QRawFont face = now.rawFont();
  const QList<quint32> was_glyphs = was.glyphIndexes();
  const QList<quint32> now_glyphs = now.glyphIndexes();
  if (was.rawFont() != face || was_glyphs.size() != now_glyphs.size()) return rect();
  const QList<QPointF> was_places = was.positions();
  const QList<QPointF> now_places = now.positions();
  const QPointF origin = Origin();
  QRectF changed;
  for (qsizetype i = 0; i < now_glyphs.size(); ++i) {
    const QPointF was_at = was_places[i] + before_origin;
    const QPointF now_at = now_places[i] + origin;
    if (was_glyphs[i] == now_glyphs[i] && was_at == now_at) continue;
    changed |= face.boundingRect(was_glyphs[i]).translated(was_at);
    changed |= face.boundingRect(now_glyphs[i]).translated(now_at);
  }
  constexpr int kEdge = 2;
  return changed.toAlignedRect().adjusted(-kEdge, -kEdge, kEdge, kEdge) & rect();
}

void DashLabel::Paint(QPainter& painter) const {
  if (opaque_) painter.fillRect(rect(), back_colour_);
  LayOut();
  if (painted_.isEmpty()) return;
  painter.setPen(text_colour_);
  const QPointF origin = Origin();
  for (const QGlyphRun& glyphs : glyphs_)
    painter.drawGlyphRun(origin, glyphs);
}

void DashLabel::FontChanged() {
  MeasureFont();
  FitToText();
}

}  // namespace tachlyn
