// A picture of the window, drawn from the top-left corner of its box and clipped to it, in the
// rendering of its artwork for the window's scale.
// A keyed (transparent) picture leaves out every pixel of the colour of its bottom-left pixel.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "dashboard/win32/artwork.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

class DashPicture {
 public:
  DashPicture(const layout::PictureLayout& design, ArtworkCache& artwork);

  // Each setter answers whether the picture changed.
  bool SetArtwork(std::wstring_view stem);
  bool SetVisible(bool visible);
  // Places the picture and takes its artwork at `scale` (core/strip_scale.h).
  void SetScale(double scale);

  [[nodiscard]] const Bitmap* Shown() const { return shown_; }
  [[nodiscard]] bool Visible() const { return visible_; }
  [[nodiscard]] const layout::Box& Box() const { return box_; }
  [[nodiscard]] bool Contains(POINT point) const;

  void Paint(HDC dc) const;

 private:
  const layout::PictureLayout& design_;
  ArtworkCache& artwork_;
  std::wstring stem_;  // of the artwork shown; empty for none
  const Bitmap* shown_ = nullptr;
  bool visible_;
  layout::Box box_;
  double scale_ = 1.0;
};

}  // namespace tachlyn::win32
