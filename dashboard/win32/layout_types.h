// The shape of the window layout that scripts/form1_layout.py writes from resources/Form1.ui:
// every component's place, font, colours and initial state, and the paint order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/components.h"
#include "core/strip_scale.h"

namespace tachlyn::win32::layout {

struct Box {
  int left;
  int top;
  int width;
  int height;
  friend bool operator==(const Box&, const Box&) = default;
};

// A box of the design at `scale`, its edges scaled (ScaledBox). At scale 1 it is the box itself.
[[nodiscard]] inline Box Scaled(const Box& box, double scale) {
  const DesignBox scaled = ScaledBox({box.left, box.top, box.width, box.height}, scale);
  return {scaled.left, scaled.top, scaled.width, scaled.height};
}

struct FontDesign {
  std::wstring_view family;
  int pixel_size;  // character height without internal leading
  bool bold;
  friend bool operator==(const FontDesign&, const FontDesign&) = default;
};

enum class Align : std::uint8_t { Left, Centre, Right };

struct WindowLayout {
  Box client;
  Colour back;
  std::string_view title;
  FontDesign font;
};

struct LabelLayout {
  Label id;
  Box box;  // for an auto-size label, the box at design time
  FontDesign font;
  Align align;
  bool auto_size;
  bool opaque;
  Colour text;
  Colour back;
  std::string_view caption;  // UTF-8
  bool visible;
};

struct PictureLayout {
  Picture id;
  Box box;
  bool transparent;
  std::wstring_view artwork;  // resource name of the picture drawn at design; empty for none
  bool visible;
};

struct GaugeLayout {
  Gauge id;
  Box box;
  Colour fore;
  Colour back;
  int minimum;
  int maximum;
  int progress;
  bool visible;
};

enum class Kind : std::uint8_t { Label, Picture, Gauge };
struct PaintStep {
  Kind kind;
  std::size_t row;
};

struct GridLayout {
  Box box;
  FontDesign font;
  Colour text;
  Colour back;
  int columns;
  int rows;
  int column_width;
  int row_height;
};

struct EditLayout {
  Box box;
  FontDesign font;
  Colour text;
  Colour back;
  std::string_view caption;  // UTF-8
  int max_length;
};

// For each id of a kind, its row in `table`; the table must hold every id exactly once.
template <std::size_t N, typename Row>
constexpr std::array<std::size_t, N> RowsById(const std::array<Row, N>& table) {
  std::array<std::size_t, N> rows{};
  std::array<bool, N> seen{};
  for (std::size_t row = 0; row < N; ++row) {
    const auto id = static_cast<std::size_t>(table[row].id);
    if (id >= N || seen[id]) throw "every id once";  // a compile error in a constant expression
    seen[id] = true;
    rows[id] = row;
  }
  return rows;
}

}  // namespace tachlyn::win32::layout
