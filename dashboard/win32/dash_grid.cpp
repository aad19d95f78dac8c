/*
 * Keeps the texts, column widths and selected row of a fixed-size grid and paints them inside its
 * box. Each setter returns the rectangle to repaint, empty when nothing changed or the index is
 * refused, and leaves the drawing to the caller. CellRect() and RowRect() give the setters and
 * Paint() the same geometry.
 */
#include "dashboard/win32/dash_grid.h"

#include <algorithm>
#include <numeric>

#include "core/win32/wide_text.h"
#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {
namespace {

constexpr int kTextMargin = 3;  // between a cell's left edge and its text

}  // namespace

DashGrid::DashGrid(const layout::GridLayout& design, const DashFont& font)
    : design_(design), font_(font) {
  widths_.fill(design.column_width);
}

bool DashGrid::Holds(int column, int row) {
  return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

// Needs a column and row that Holds() accepts.
const std::string& DashGrid::Cell(int column, int row) const {
  return cells_[Index(row)][Index(column)].text;
}

// Adds up the widths left of the column, then clips to the box. In a box 100 wide with columns of
// 60, column 1 runs from 60 to 100, counted from the box's left edge, and column 2 is empty.
RECT DashGrid::CellRect(int column, int row) const {
  const int left = design_.box.left + std::accumulate(widths_.begin(), widths_.begin() + column, 0);
  const int top = design_.box.top + row * design_.row_height;
  RECT cell{left, top, left + widths_[Index(column)], top + design_.row_height};
  const RECT grid = ToRect(design_.box);
  IntersectRect(&cell, &cell, &grid);
  return cell;
}

RECT DashGrid::RowRect(int row) const {
  RECT box = ToRect(design_.box);
  box.top += row * design_.row_height;
  box.bottom = std::min(box.bottom, box.top + design_.row_height);
  return box;
}

RECT DashGrid::SetCell(int column, int row, std::string_view utf8) {
  if (!Holds(column, row)) return {};
  auto& cell = cells_[Index(row)][Index(column)];
  if (cell.text == utf8) return {};
  cell.text.assign(utf8);
  cell.painted = Widen(utf8);
  return CellRect(column, row);
}

// A column of another width moves every column right of it.
RECT DashGrid::SetColumnWidth(int column, int pixels) {
  if (!Holds(column, 0) || widths_[Index(column)] == pixels) return {};
  widths_[Index(column)] = pixels;
  RECT moved = ToRect(design_.box);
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
  FillSolid(dc, ToRect(design_.box), design_.back);
  UseFont(dc, font_.handle.get());
  SetBkMode(dc, TRANSPARENT);
  for (int row = 0; row < kGridRows; ++row) {
    const bool selected = row == selected_row_;
    if (selected) FillSolid(dc, RowRect(row), GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ToColorRef(design_.text));
    for (int column = 0; column < kGridColumns; ++column) {
      const RECT cell = CellRect(column, row);
      const std::wstring& text = cells_[Index(row)][Index(column)].painted;
      if (text.empty() || IsRectEmpty(&cell)) continue;
      // Centred in the full row height, even when the cell is clipped: a 16-high line in a 20-high
      // row starts 2 below its top.
      const int top = cell.top + (design_.row_height - font_.height) / 2;
      ExtTextOutW(dc, cell.left + kTextMargin, top, ETO_CLIPPED, &cell, text.data(),
                  static_cast<UINT>(text.size()), nullptr);
    }
  }
}

}  // namespace tachlyn::win32
