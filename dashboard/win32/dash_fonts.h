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

// A font with the measures a label needs, taken once.
struct DashFont {
  UniqueFont handle;
  HDC measure = nullptr;  // a memory DC of the font set, to measure texts with
  int height = 0;         // of a line, internal leading included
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

  // The font of a design, created on first use.
  [[nodiscard]] const DashFont& For(const layout::FontDesign& design);
  [[nodiscard]] bool SevenSegmentLoaded() const { return seven_segment_ != nullptr; }

 private:
  struct Entry {
    layout::FontDesign design;
    DashFont font;
  };

  UniqueFontResource seven_segment_;
  UniqueDc measure_;
  std::vector<std::unique_ptr<Entry>> fonts_;
};

}  // namespace tachlyn::win32
