#include "dashboard/win32/dash_grid.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <string>
#include <vector>

#include "core/strip_scale.h"
#include "core/win32/wide_text.h"
#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {
namespace {

constexpr int kTextMargin = 3;  // between a cell's left edge and its text

// Whether the font selected in `dc` lacks a glyph for a character of the text.
bool LacksGlyphs(HDC dc, const std::wstring& text) {
  if (text.empty()) return false;
  std::vector<WORD> glyphs(text.size());
  constexpr WORD kMissing = 0xFFFF;
  return GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                          GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR ||
         std::ranges::find(glyphs, kMissing) != glyphs.end();
}

// The faces the system has for the character sets of Japanese, Korean and Chinese names, in the
// order it lists them; vertical faces ("@...") left out.
std::vector<std::wstring> EastAsianFaces(HDC dc) {
  std::vector<std::wstring> faces;
  for (const BYTE charset :
       {SHIFTJIS_CHARSET, HANGUL_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET}) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
          auto& list = *reinterpret_cast<std::vector<std::wstring>*>(found);  // NOLINT
          const std::wstring face = font->lfFaceName;
          if (!face.starts_with(L'@') && std::ranges::find(list, face) == list.end()) {
            list.push_back(face);
          }
          return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);  // NOLINT
  }
  return faces;
}

}  // namespace

// Arial has the Latin, Greek and Cyrillic letters of every name; a Japanese, Chinese or Korean
// name is drawn in a face of the system that has its characters, of the grid font's size.
int DashGrid::FallbackFor(const std::wstring& text) {
  for (std::size_t i = 0; i < fallbacks_.size(); ++i) {
    if (!LacksGlyphs(fallbacks_[i].measure.get(), text)) return static_cast<int>(i);
  }
  LOGFONTW design{};
  GetObjectW(font_->handle.get(), sizeof design, &design);
  for (const std::wstring& face : EastAsianFaces(font_->measure.get())) {
    LOGFONTW wanted = design;
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::ranges::fill(wanted.lfFaceName, L'\0');
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    FallbackFont font{UniqueFont(CreateFontIndirectW(&wanted)), CreateMemoryDc()};
    SelectObject(font.measure.get(), font.handle.get());
    if (LacksGlyphs(font.measure.get(), text)) continue;
    fallbacks_.push_back(std::move(font));
    return static_cast<int>(fallbacks_.size()) - 1;
  }
  return -1;
}

DashGrid::DashGrid(const layout::GridLayout& design, const DashFont& font)
    : design_(design), font_(&font) {
  widths_.fill(design.column_width);
}

// The fallback fonts found so far were of the design's size: they are found again at the new one.
void DashGrid::SetScale(double scale, const DashFont& font) {
  scale_ = scale;
  font_ = &font;
  fallbacks_.clear();
  for (auto& row : cells_) {
    for (CellText& cell : row) {
      cell.fallback =
          LacksGlyphs(font_->measure.get(), cell.painted) ? FallbackFor(cell.painted) : -1;
    }
  }
}

RECT DashGrid::Scaled(const RECT& design) const {
  return {ScaledPixels(design.left, scale_), ScaledPixels(design.top, scale_),
          ScaledPixels(design.right, scale_), ScaledPixels(design.bottom, scale_)};
}

bool DashGrid::Holds(int column, int row) {
  return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

// Needs a column and row that Holds() accepts.
const std::string& DashGrid::Cell(int column, int row) const {
  return cells_[Index(row)][Index(column)].text;
}

RECT DashGrid::CellRect(int column, int row) const {
  const int left = design_.box.left + std::accumulate(widths_.begin(), widths_.begin() + column, 0);
  const int top = design_.box.top + row * design_.row_height;
  RECT cell = Scaled({left, top, left + widths_[Index(column)], top + design_.row_height});
  const RECT grid = Box();
  IntersectRect(&cell, &cell, &grid);
  return cell;
}

// Of a whole row, even one that the grid's box cuts.
int DashGrid::RowHeight(int row) const {
  const int top = design_.box.top + row * design_.row_height;
  return ScaledPixels(top + design_.row_height, scale_) - ScaledPixels(top, scale_);
}

RECT DashGrid::RowRect(int row) const {
  RECT box = ToRect(design_.box);
  box.top += row * design_.row_height;
  box.bottom = std::min(box.bottom, box.top + design_.row_height);
  return Scaled(box);
}

RECT DashGrid::SetCell(int column, int row, std::string_view utf8) {
  if (!Holds(column, row)) return {};
  auto& cell = cells_[Index(row)][Index(column)];
  if (cell.text == utf8) return {};
  cell.text.assign(utf8);
  cell.painted = Widen(utf8);
  cell.fallback = LacksGlyphs(font_->measure.get(), cell.painted) ? FallbackFor(cell.painted) : -1;
  return CellRect(column, row);
}

// A column of another width moves every column right of it.
RECT DashGrid::SetColumnWidth(int column, int pixels) {
  if (!Holds(column, 0) || widths_[Index(column)] == pixels) return {};
  widths_[Index(column)] = pixels;
  RECT moved = Box();
  moved.left = CellRect(column, 0).left;
  return moved;
}

RECT DashGrid::SetSelectedRow(int row) {
  // Row 0 cannot be selected through this call.
  if (row == selected_row_ || row < 1 || row >= kGridRows) return {};
  RECT both{};
  const RECT before = RowRect(selected_row_);
  const RECT after = RowRect(row);
  // The union also takes in the rows between: moving from row 2 to row 5 repaints 2 through 5.
  UnionRect(&both, &before, &after);
  selected_row_ = row;
  return both;
}

void DashGrid::Paint(HDC dc) const {
  FillSolid(dc, Box(), design_.back);
  UseFont(dc, font_->handle.get());
  SetBkMode(dc, TRANSPARENT);
  for (int row = 0; row < kGridRows; ++row) {
    const bool selected = row == selected_row_;
    if (selected) FillSolid(dc, RowRect(row), GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(design_.text));
    for (int column = 0; column < kGridColumns; ++column) {
      const RECT cell = CellRect(column, row);
      const CellText& shown = cells_[Index(row)][Index(column)];
      const std::wstring& text = shown.painted;
      if (text.empty() || IsRectEmpty(&cell)) continue;
      const int top = cell.top + (RowHeight(row) - font_->height) / 2;
      if (shown.fallback >= 0) UseFont(dc, fallbacks_[Index(shown.fallback)].handle.get());
      ExtTextOutW(dc, cell.left + kTextMargin, top, ETO_CLIPPED, &cell, text.data(),
                  static_cast<UINT>(text.size()), nullptr);
      if (shown.fallback >= 0) UseFont(dc, font_->handle.get());
    }
  }
}

}  // namespace tachlyn::win32
