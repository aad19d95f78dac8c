// The standings grid StringGrid1: rows of one height, columns of their own widths, no lines, the
// first row a heading that cannot be selected, one selected row shown highlighted.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/components.h"
#include "dashboard/win32/dash_fonts.h"
#include "dashboard/win32/gdi.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

class DashGrid {
 public:
  DashGrid(const layout::GridLayout& design, const DashFont& font);

  // Each setter answers the rectangle to repaint, empty when nothing changed.
  RECT SetCell(int column, int row, std::string_view utf8);
  RECT SetColumnWidth(int column, int pixels);
  RECT SetSelectedRow(int row);
  // Places the grid and takes its font at `scale` (core/strip_scale.h); its column widths stay
  // in the design's pixels.
  void SetScale(double scale, const DashFont& font);

  [[nodiscard]] const std::string& Cell(int column, int row) const;
  [[nodiscard]] int ColumnWidth(int column) const { return widths_[Index(column)]; }
  [[nodiscard]] int SelectedRow() const { return selected_row_; }
  [[nodiscard]] RECT CellRect(int column, int row) const;
  [[nodiscard]] RECT Box() const { return Scaled(ToRect(design_.box)); }

  // Leaves its font selected in `dc` (UseFont): the DC is to go before the font.
  void Paint(HDC dc) const;

 private:
  struct CellText {
    std::string text;
    std::wstring painted;
    int fallback = -1;  // the fallback font it is drawn in, when the grid's face lacks a glyph
  };
  // A face of the system with the characters of East Asian names, which Arial lacks.
  struct FallbackFont {
    UniqueFont handle;
    UniqueDc measure;  // holds the font
  };
  // The fallback font for a text, found among those found before or else among the system's
  // faces and kept; -1 when no face has every character.
  int FallbackFor(const std::wstring& text);
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  [[nodiscard]] RECT RowRect(int row) const;
  [[nodiscard]] int RowHeight(int row) const;
  // A rectangle in the design's pixels at the grid's scale, its edges scaled.
  [[nodiscard]] RECT Scaled(const RECT& design) const;
  [[nodiscard]] static bool Holds(int column, int row);

  const layout::GridLayout& design_;
  const DashFont* font_;
  std::array<std::array<CellText, kGridColumns>, kGridRows> cells_;
  std::array<int, kGridColumns> widths_{};
  std::vector<FallbackFont> fallbacks_;
  int selected_row_ = 1;  // the first row below the heading
  double scale_ = 1.0;
};

}  // namespace tachlyn::win32
