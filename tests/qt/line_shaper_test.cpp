// The shaper's lines against QTextLayout's, in the dashboard's faces, texts shaped from its table
// and texts it must leave to QTextLayout alike.
#include "dashboard/qt/line_shaper.h"

#include <gtest/gtest.h>

#include <QTextLayout>

#include "dashboard/qt/dashboard_fonts.h"

namespace tachlyn {
namespace {

ShapedLine LaidOut(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return {layout.glyphRuns(), line.horizontalAdvance(), line.ascent()};
}

void ExpectSameLine(const ShapedLine& shaped, const ShapedLine& laid) {
  EXPECT_EQ(shaped.advance, laid.advance);
  EXPECT_EQ(shaped.ascent, laid.ascent);
  ASSERT_EQ(shaped.glyphs.size(), laid.glyphs.size());
  for (qsizetype run = 0; run < laid.glyphs.size(); ++run) {
    EXPECT_EQ(shaped.glyphs[run].rawFont(), laid.glyphs[run].rawFont());
    EXPECT_EQ(shaped.glyphs[run].glyphIndexes(), laid.glyphs[run].glyphIndexes());
    EXPECT_EQ(shaped.glyphs[run].positions(), laid.glyphs[run].positions());
    EXPECT_EQ(shaped.glyphs[run].flags(), laid.glyphs[run].flags());
  }
}

QFont Face(const char* family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// Numbers as the strip shows them, blanks leading, inside and trailing, pairs that kern in most
// text faces, a ligature, a character the table does not hold and a right-to-left text. Each text
// is shaped twice: the second time every pair of it is already known.
TEST(LineShaper, GivesTheLinesOfQTextLayout) {
  ASSERT_TRUE(LoadDashboardFonts());
  const QFont faces[] = {Face("Arial", 13), Face("Arial", 11),
                         Face("Digital Readout ExpUpright", 60),
                         Face("Digital Readout ExpUpright", 24)};
  const QString texts[] = {"0",
                           "7",
                           "123",
                           "12.3",
                           "-0.5",
                           "!!8",
                           "0,00 bar",
                           " Fuel ",
                           "Fuel  12.3L  2.40",
                           "Lap 3/10",
                           "AVATAR",
                           "To Ty We",
                           "office",
                           "",
                           " ",
                           "  ",
                           "Mach: 00.0",
                           "12:34:56",
                           "km/h",
                           "3 ",
                           "Łódź 12",
                           QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 1")};
  for (const QFont& font : faces) {
    SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(font.pixelSize()));
    LineShaper shaper(font);
    for (const int pass : {1, 2}) {
      for (const QString& text : texts) {
        SCOPED_TRACE("pass " + std::to_string(pass) + ": \"" + text.toStdString() + '"');
        ExpectSameLine(shaper.Shape(text), LaidOut(text, font));
      }
    }
  }
}

}  // namespace
}  // namespace tachlyn
