/*
 * Keeps a pointer to a bitmap owned by the artwork cache and looks it up again by stem whenever
 * the artwork or the scale changes, so the cache must outlive the picture.
 */
#include "dashboard/win32/dash_picture.h"

#include <utility>

#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

DashPicture::DashPicture(const layout::PictureLayout& design, ArtworkCache& artwork)
    : design_(design), artwork_(artwork), visible_(design.visible), box_(design.box) {
  if (!design.artwork.empty()) SetArtwork(design.artwork);
}

// The answer compares bitmap addresses, not stems.
bool DashPicture::SetArtwork(std::wstring_view stem) {
  const Bitmap* bitmap = &artwork_.Get(stem, design_.transparent, scale_);
  stem_.assign(stem);
  return std::exchange(shown_, bitmap) != bitmap;
}

// Scales from the design's box, not the current one, so rounding never builds up over repeated
// changes.
void DashPicture::SetScale(double scale) {
  scale_ = scale;
  box_ = layout::Scaled(design_.box, scale);
  if (shown_ != nullptr) shown_ = &artwork_.Get(stem_, design_.transparent, scale);
}

bool DashPicture::SetVisible(bool visible) { return std::exchange(visible_, visible) != visible; }

// Ignores visibility, which callers check themselves; PtInRect leaves out the right and bottom
// edges.
bool DashPicture::Contains(POINT point) const {
  const RECT box = ToRect(box_);
  return PtInRect(&box, point) != FALSE;
}

void DashPicture::Paint(HDC dc) const {
  if (shown_ != nullptr) DrawBitmap(dc, *shown_, box_, scale_);
}

}  // namespace tachlyn::win32
