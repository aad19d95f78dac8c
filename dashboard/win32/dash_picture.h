// A picture of the window, drawn unscaled from the top-left corner of its box and clipped to it.
// A keyed (transparent) picture leaves out every pixel of the colour of its bottom-left pixel.
#pragma once

#include <windows.h>

#include "dashboard/win32/artwork.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

class DashPicture {
 public:
  DashPicture(const layout::PictureLayout& design, ArtworkCache& artwork);

  // Each setter answers whether the picture changed.
  bool SetArtwork(std::wstring_view stem);
  bool SetVisible(bool visible);

  [[nodiscard]] const Bitmap* Shown() const { return shown_; }
  [[nodiscard]] bool Visible() const { return visible_; }
  [[nodiscard]] const layout::Box& Box() const { return design_.box; }
  [[nodiscard]] bool Contains(POINT point) const;

  void Paint(HDC dc) const;

 private:
  const layout::PictureLayout& design_;
  ArtworkCache& artwork_;
  const Bitmap* shown_ = nullptr;
  bool visible_;
};

}  // namespace tachlyn::win32
