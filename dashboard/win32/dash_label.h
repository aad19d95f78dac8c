// A text label of the window: plain text in one font and colour, aligned in its box. An auto-size
// label fits its box to the text and keeps the edge it is aligned to; a fixed label keeps its box
// and clips a text too wide for it at the end away from its alignment. An opaque label fills its
// box with its back colour first; a transparent one draws only the text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "dashboard/win32/dash_fonts.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

class DashLabel {
 public:
  DashLabel(const layout::LabelLayout& design, DashFonts& fonts);

  // Places the label and takes its font at `scale` (core/strip_scale.h); the design is scale 1.
  void SetScale(double scale, DashFonts& fonts);

  // Each setter answers whether the value changed.
  bool SetCaption(std::string_view utf8);
  bool SetTextColour(Colour colour);
  bool SetVisible(bool visible);

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  [[nodiscard]] Colour TextColour() const { return text_colour_; }
  [[nodiscard]] bool Visible() const { return visible_; }
  [[nodiscard]] const layout::Box& Box() const { return box_; }
  [[nodiscard]] const DashFont& Font() const { return *font_; }
  // Where the text starts, relative to the box's left edge.
  [[nodiscard]] int TextLeft() const;

  // Leaves its font selected in `dc` (UseFont): the DC is to go before the font.
  void Paint(HDC dc) const;

 private:
  // The text as drawn and its width, and the box of an auto-size label, for the caption.
  void LayOut();
  void FitToText();

  const layout::LabelLayout& design_;
  const DashFont* font_;
  std::string caption_;
  std::wstring painted_;
  int advance_ = 0;
  Colour text_colour_;
  bool visible_;
  layout::Box box_;
  double scale_ = 1.0;
};

}  // namespace tachlyn::win32
