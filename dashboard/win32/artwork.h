// The dashboard's pictures as GDI draws them: the bitmaps rendered from resources/art at build
// time, loaded from the program's resources by the stem of their artwork file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>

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
  // A memory DC that holds the bitmap, made when it is first drawn, for every draw after: a
  // bitmap selected into a DC for each draw has the display driver set the DC up anew each
  // time (under Wine, its font realised again and the X resources read). After `handle`, so
  // that it goes first and lets go of the bitmap.
  mutable UniqueDc dc;
};

// The artwork `stem` from the resources; without a handle when there is none. A keyed picture
// leaves out every pixel of the colour of its bottom-left pixel.
[[nodiscard]] Bitmap LoadArtwork(std::wstring_view stem, bool keyed);

// Draws `bitmap` unscaled from the top-left corner of `box`, clipped to it. The bitmap is held
// in its DC from then on: one drawn this way cannot be a menu item's picture.
void DrawBitmap(HDC target, const Bitmap& bitmap, const layout::Box& box);

// Each picture loaded once, keyed or not, for as long as the window lives.
class ArtworkCache {
 public:
  [[nodiscard]] const Bitmap& Get(std::wstring_view stem, bool keyed);

 private:
  std::map<std::pair<std::wstring, bool>, Bitmap, std::less<>> loaded_;
};

}  // namespace tachlyn::win32
