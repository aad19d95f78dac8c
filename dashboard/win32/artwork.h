// The dashboard's pictures as GDI draws them: the bitmaps rendered from resources/art at build
// time at each scale of kArtworkPercents, loaded from the program's resources by the stem of
// their artwork file and the scale.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "dashboard/win32/gdi.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

// The bytes of an RCDATA resource of this program; empty when there is none.
[[nodiscard]] std::span<const std::byte> ResourceBytes(const wchar_t* name);

// A 32-bit DIB section with premultiplied alpha, as AlphaBlend takes it.
struct Bitmap {
  UniqueBitmap handle;
  int width = 0;
  int height = 0;
  bool opaque = true;  // no pixel is see-through, even in part
  double scale = 1.0;  // the scale it was rendered at
  // A memory DC that holds the bitmap, made when it is first drawn, for every draw after: a
  // bitmap selected into a DC for each draw has the display driver set the DC up anew each
  // time (under Wine, its font realised again and the X resources read). After `handle`, so
  // that it goes first and lets go of the bitmap.
  mutable UniqueDc dc;
};

// The rendering of the artwork to draw at `scale`, in percent: the one made at that scale, or
// else the nearest larger one (the largest above them all), which is reduced to the scale.
// Reducing a picture keeps its edges sharp where enlarging a smaller one would blur them, and
// drawing it at the scale keeps it in line with the components placed at the scale.
[[nodiscard]] int ArtworkPercentFor(double scale);

// The artwork `stem` rendered at `percent` from the resources; without a handle when there is
// none. A keyed picture leaves out every pixel of the colour of its bottom-left pixel.
[[nodiscard]] Bitmap LoadArtwork(std::wstring_view stem, bool keyed, int percent = 100);

// Draws `bitmap` from the top-left corner of `box`, clipped to it, at `scale`: at its own size
// when it was rendered at that scale, else reduced (or enlarged) to it. The bitmap is held in its
// DC from then on: one drawn this way cannot be a menu item's picture.
void DrawBitmap(HDC target, const Bitmap& bitmap, const layout::Box& box, double scale = 1.0);

// Each picture loaded once per scale, keyed or not, for as long as the window lives.
class ArtworkCache {
 public:
  [[nodiscard]] const Bitmap& Get(std::wstring_view stem, bool keyed, double scale = 1.0);

 private:
  // The stem, whether keyed, and the percent it was rendered at.
  using Key = std::tuple<std::wstring, bool, int>;
  std::map<Key, Bitmap> loaded_;
};

}  // namespace tachlyn::win32
