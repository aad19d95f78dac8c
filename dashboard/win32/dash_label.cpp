#include "dashboard/win32/dash_label.h"

#include <algorithm>
#include <utility>

#include "core/win32/wide_text.h"
#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

DashLabel::DashLabel(const layout::LabelLayout& design, DashFonts& fonts)
    : design_(design),
      font_(&fonts.For(design.font)),
      caption_(design.caption),
      text_colour_(design.text),
      visible_(design.visible),
      box_(design.box) {
  LayOut();
}

bool DashLabel::SetCaption(std::string_view utf8) {
  if (caption_ == utf8) return false;
  caption_.assign(utf8);
  LayOut();
  return true;
}

void DashLabel::SetScale(double scale, DashFonts& fonts) {
  scale_ = scale;
  font_ = &fonts.For(design_.font, scale);
  box_ = layout::Scaled(design_.box, scale);
  LayOut();
}

void DashLabel::LayOut() {
  painted_ = font_->Painted(Widen(caption_));
  advance_ = font_->Advance(painted_);
  FitToText();
}

bool DashLabel::SetTextColour(Colour colour) {
  return std::exchange(text_colour_, colour) != colour;
}

bool DashLabel::SetVisible(bool visible) { return std::exchange(visible_, visible) != visible; }

// An auto-size label's box is its text; an empty caption is measured as one blank, so the label
// keeps a height and a small width.
void DashLabel::FitToText() {
  if (!design_.auto_size) return;
  const int width = caption_.empty() ? font_->blank_width : advance_;
  const layout::Box design = layout::Scaled(design_.box, scale_);
  const int right = design.left + design.width;
  box_ = {design_.align == layout::Align::Right ? right - width : design.left, design.top, width,
          font_->height};
}

// A text that fits is placed by its alignment. One that does not keeps the edge it is aligned to
// and is clipped at the far end; a centred one is read from its beginning and loses its end.
int DashLabel::TextLeft() const {
  switch (design_.align) {
    case layout::Align::Right:
      return box_.width - advance_;
    case layout::Align::Centre:
      return std::max(0, (box_.width - advance_) / 2);
    case layout::Align::Left:
      break;
  }
  return 0;
}

void DashLabel::Paint(HDC dc) const {
  const RECT box = ToRect(box_);
  if (design_.opaque) FillSolid(dc, box, design_.back);
  if (painted_.empty()) return;
  UseFont(dc, font_->handle.get());
  SetTextColor(dc, ToColorRef(text_colour_));
  SetBkMode(dc, TRANSPARENT);
  // The big digits sit in the middle of their box, like their unlit twins in the background.
  const int top = font_->seven_segment ? std::max(0, (box_.height - font_->height) / 2) : 0;
  ExtTextOutW(dc, box.left + TextLeft(), box.top + top, ETO_CLIPPED, &box, painted_.data(),
              static_cast<UINT>(painted_.size()), nullptr);
}

}  // namespace tachlyn::win32
