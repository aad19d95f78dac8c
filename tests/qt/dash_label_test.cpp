// A fixed label painted on the offscreen platform with a caption too long for its box.
#include "dashboard/qt/dash_label.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace tachlyn {
namespace {

constexpr int kHeight = 16;
constexpr int kNarrow = 40;
constexpr int kWide = 400;  // wide enough for every text below

QFont TextFont() {
  QFont font("Arial");
  font.setPixelSize(13);
  return font;
}

// The label painted: black text on white in a fixed box of that width.
QImage Painted(Qt::Alignment alignment, const QString& text, int width) {
  DashLabel label;
  label.setFont(TextFont());
  label.setOpaque(true);
  label.setBackColor(Qt::white);
  label.setTextColor(Qt::black);
  label.setGeometry(0, 0, width, kHeight);
  label.setAlignment(alignment);
  label.setText(text);
  QImage image(width, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setClipRect(label.rect());
  label.Paint(painter);
  return image;
}

// A too-long text keeps the edge it is aligned to and loses its far end; a centred one keeps its
// beginning. What the narrow box shows is compared with the same text in a box wide enough for it,
// aligned to the edge that must be kept.
TEST(DashLabel, FixedBoxClipsATooLongTextAtTheFarEndFromItsAlignment) {
  struct Case {
    const char* what;
    Qt::Alignment alignment;
    QString text;
    Qt::Alignment kept_edge;
  };
  const Case cases[] = {
      {"left-aligned: its beginning", Qt::AlignLeft, "12345678901234567890", Qt::AlignLeft},
      {"right-aligned: its end", Qt::AlignRight, "12345678901234567890", Qt::AlignRight},
      {"centred: its beginning", Qt::AlignHCenter, "12345678901234567890", Qt::AlignLeft},
      {"centred right-to-left: its beginning", Qt::AlignHCenter,
       QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"), Qt::AlignRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage whole = Painted(c.kept_edge, c.text, kWide);
    const int from = c.kept_edge == Qt::AlignLeft ? 0 : kWide - kNarrow;
    const QImage expected = whole.copy(from, 0, kNarrow, kHeight);
    ASSERT_GT(QFontMetrics(TextFont()).horizontalAdvance(c.text), kNarrow);
    EXPECT_EQ(Painted(c.alignment, c.text, kNarrow), expected);
  }
}

}  // namespace
}  // namespace tachlyn
