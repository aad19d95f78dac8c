/*
 * Builds a line from remembered glyphs when FromTable accepts the text, and otherwise lays it out
 * with QTextLayout. The tables fill on demand: GlyphOf and ShapesApart make a trial layout at the
 * first meeting and keep the verdict, good or bad.
 */
#include "dashboard/qt/line_shaper.h"

#include <QTextLayout>
#include <algorithm>

namespace tachlyn {

LineShaper::LineShaper(const QFont& font) : font_(font) {}

ShapedLine LineShaper::Laid(const QString& text) const {
  QTextLayout layout(text, font_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return {layout.glyphRuns(), line.horizontalAdvance(), line.ascent()};
}

// A character shapes on its own when QTextLayout gives it one glyph of one face, the face all
// characters of the table share.
const LineShaper::Glyph& LineShaper::GlyphOf(char16_t character) {
  // The index is only valid for characters from kFirst to kLast, which FromTable checks first.
  Glyph& glyph = glyphs_[character - kFirst];
  if (glyph.known != Known::Unknown) return glyph;
  const ShapedLine alone = Laid(QString(QChar(character)));
  // Set before the tests, so that an early return leaves a final verdict and the trial is not
  // repeated.
  glyph.known = Known::Dependent;
  if (alone.glyphs.size() != 1 || alone.glyphs[0].glyphIndexes().size() != 1) return glyph;
  const QGlyphRun& run = alone.glyphs[0];
  if (run.flags() != QGlyphRun::GlyphRunFlags()) return glyph;
  if (!raw_font_.isValid()) {
    raw_font_ = run.rawFont();
    ascent_ = alone.ascent;
  }
  if (run.rawFont() != raw_font_ || alone.ascent != ascent_) return glyph;
  glyph = {Known::Independent, run.glyphIndexes()[0], run.positions()[0], alone.advance};
  return glyph;
}

// Two characters shape apart when the line of both is the glyph of each, the second one advance
// after the first, and the line's advance is the sum of theirs.
bool LineShaper::ShapesApart(char16_t left, char16_t right) {
  // Row left, column right, 95 to a row: 'A' (33) before 'V' (54) is entry 33 * 95 + 54 = 3189.
  Known& pair = pairs_[(left - kFirst) * kCount + (right - kFirst)];
  if (pair != Known::Unknown) return pair == Known::Independent;
  const Glyph& first = GlyphOf(left);
  const Glyph& second = GlyphOf(right);
  pair = Known::Dependent;
  if (first.known != Known::Independent || second.known != Known::Independent) return false;
  const ShapedLine both = Laid(QString(QChar(left)) + QChar(right));
  // The comparison is exact: advances of 7 and 7 with a joint 13 mean kerning, and a mere rounding
  // difference also just sends the pair to QTextLayout.
  if (both.glyphs.size() != 1 || both.advance != first.advance + second.advance) return false;
  const QGlyphRun& run = both.glyphs[0];
  const QPointF shifted = second.position + QPointF(first.advance, 0);
  if (run.rawFont() != raw_font_ || run.flags() != QGlyphRun::GlyphRunFlags() ||
      run.glyphIndexes() != QList<quint32>{first.index, second.index} ||
      run.positions() != QList<QPointF>{first.position, shifted}) {
    return false;
  }
  pair = Known::Independent;
  return true;
}

bool LineShaper::FromTable(const QString& text) {
  const auto* const begin = reinterpret_cast<const char16_t*>(text.utf16());
  const auto* const end = begin + text.size();
  if (!std::all_of(begin, end, [](char16_t c) { return c >= kFirst && c <= kLast; })) return false;
  // A single character has no pair to vouch for it. The text must not be empty, or the loop below
  // would start past its end.
  if (text.size() == 1) return GlyphOf(*begin).known == Known::Independent;
  for (const auto* c = begin; c + 1 != end; ++c) {
    if (!ShapesApart(c[0], c[1])) return false;
  }
  return true;
}

ShapedLine LineShaper::Shape(const QString& text) {
  if (text.isEmpty() || !FromTable(text)) return Laid(text);
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(text.size());
  positions.reserve(text.size());
  qreal pen = 0;
  for (const QChar character : text) {
    // Read without a check because FromTable has just filled the entry. Advances of 7, 7 and 7
    // shift the glyphs by 0, 7 and 14 and leave the pen at 21, the line's advance.
    const Glyph& glyph = glyphs_[character.unicode() - kFirst];
    indexes.append(glyph.index);
    positions.append(glyph.position + QPointF(pen, 0));
    pen += glyph.advance;
  }
  QGlyphRun run;
  run.setRawFont(raw_font_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return {{run}, pen, ascent_};
}

}  // namespace tachlyn
