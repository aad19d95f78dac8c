#include "dashboard/win32/dash_picture.h"

#include <utility>

#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

DashPicture::DashPicture(const layout::PictureLayout& design, ArtworkCache& artwork)
    : design_(design), artwork_(artwork), visible_(design.visible) {
  if (!design.artwork.empty()) SetArtwork(design.artwork);
}

bool DashPicture::SetArtwork(std::wstring_view stem) {
  const Bitmap* bitmap = &artwork_.Get(stem, design_.transparent);
  return std::exchange(shown_, bitmap) != bitmap;
}

bool DashPicture::SetVisible(bool visible) { return std::exchange(visible_, visible) != visible; }

bool DashPicture::Contains(POINT point) const {
  const RECT box = ToRect(design_.box);
  return PtInRect(&box, point) != FALSE;
}

void DashPicture::Paint(HDC dc) const {
  if (shown_ != nullptr) DrawBitmap(dc, *shown_, design_.box);
}

}  // namespace tachlyn::win32
