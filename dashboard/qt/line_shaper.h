// Shapes one line of text in one font, as QTextLayout does, but without running the shaper for
// every text. The dashboard's numbers change with every gauge record, and shaping them anew each
// time was the largest part of a record's cost. Most characters of those texts shape on their own:
// the glyph of a character does not depend on its neighbours and sits one advance after the glyph
// before it. The shaper keeps the glyph and advance of every printable ASCII character it has met
// and, for every pair of them, whether the pair shapes as its two characters side by side (no
// kerning, no ligature). A text whose characters and adjacent pairs all do is put together from
// the table; any other text goes through QTextLayout. Both give the same glyphs at the same places.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>

namespace tachlyn {

// A line of text as laid out: its glyph runs, positioned from the top-left corner of the line, its
// horizontal advance and its ascent.
struct ShapedLine {
  QList<QGlyphRun> glyphs;
  qreal advance = 0;
  qreal ascent = 0;
};

class LineShaper {
 public:
  explicit LineShaper(const QFont& font = QFont());

  [[nodiscard]] ShapedLine Shape(const QString& text);

 private:
  static constexpr char16_t kFirst = u' ';
  static constexpr char16_t kLast = u'~';
  static constexpr std::size_t kCount = kLast - kFirst + 1;
  enum class Known : std::uint8_t { Unknown, Independent, Dependent };
  struct Glyph {
    Known known = Known::Unknown;
    quint32 index = 0;
    QPointF position;  // in a line of this character alone
    qreal advance = 0;
  };

  [[nodiscard]] ShapedLine Laid(const QString& text) const;
  [[nodiscard]] const Glyph& GlyphOf(char16_t character);
  [[nodiscard]] bool ShapesApart(char16_t left, char16_t right);
  [[nodiscard]] bool FromTable(const QString& text);

  QFont font_;
  QRawFont raw_font_;  // the face of the first character met; others take QTextLayout's way
  qreal ascent_ = 0;
  std::array<Glyph, kCount> glyphs_{};
  std::array<Known, kCount * kCount> pairs_{};
};

}  // namespace tachlyn
