// The fonts of the window: Arial for the texts and the seven-segment face for the big digits,
// which ships in the program's resources and is loaded from memory for this process only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dashboard/win32/gdi.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

// A font with the measures a label needs, taken once. The font stays selected in a memory DC of
// its own for as long as it lives: a font that no DC holds may be dropped from the system's cache
// of realised fonts (under Wine, soon: it keeps ten), and realising it again, at every paint,
// loads and hints its face anew.
struct DashFont {
  UniqueFont handle;
  UniqueDc measure;  // holds the font, and measures texts
  int height = 0;    // of a line, internal leading included
  int ascent = 0;
  int blank_width = 0;
  bool seven_segment = false;

  [[nodiscard]] int Advance(std::wstring_view text) const;
  // The text as drawn: the seven-segment face shows a blank as an unlit digit.
  [[nodiscard]] std::wstring Painted(std::wstring_view text) const;
};

class DashFonts {
 public:
  DashFonts();
  DashFonts(const DashFonts&) = delete;
  DashFonts& operator=(const DashFonts&) = delete;

  // The font of a design at `scale` (core/strip_scale.h), created on first use.
  [[nodiscard]] const DashFont& For(const layout::FontDesign& design, double scale = 1.0);
  [[nodiscard]] bool SevenSegmentLoaded() const { return seven_segment_ != nullptr; }

 private:
  struct Entry {
    layout::FontDesign design;
    int height;  // the character height asked for
    DashFont font;
  };

  UniqueFontResource seven_segment_;
  std::vector<std::unique_ptr<Entry>> fonts_;
};

}  // namespace tachlyn::win32
