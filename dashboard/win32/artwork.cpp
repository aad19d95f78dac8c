#include "dashboard/win32/artwork.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "core/strip_scale.h"
#include "dashboard/win32/artwork_scales.h"

namespace tachlyn::win32 {
namespace {

// The resource of a picture is named by the stem of its artwork file, '-' written as '_', and
// the scale's percent after a '_' unless it is 100 (scripts/win32_artwork.py); resource names
// are compared without regard to case.
std::wstring ResourceName(std::wstring_view stem, int percent) {
  std::wstring name(stem);
  if (percent != 100) name += L'_' + std::to_wstring(percent);
  std::replace(name.begin(), name.end(), L'-', L'_');
  return name;
}

}  // namespace

int ArtworkPercentFor(double scale) {
  const int wanted = ScaledPixels(100, scale);
  const auto found = std::ranges::lower_bound(kArtworkPercents, wanted);
  return found != kArtworkPercents.end() ? *found : kArtworkPercents.back();
}

std::span<const std::byte> ResourceBytes(const wchar_t* name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {};
  return {static_cast<const std::byte*>(LockResource(loaded)), SizeofResource(module, found)};
}

namespace {

struct Pixel {
  std::uint8_t blue, green, red, alpha;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The key colour made see-through, then every pixel premultiplied by its alpha. The rows are
// bottom-up, so the first pixel is the bottom-left one. Answers whether all pixels are opaque.
bool PrepareForAlphaBlend(std::span<Pixel> pixels, bool keyed) {
  if (keyed) {
    const Pixel key = pixels.front();
    std::replace(pixels.begin(), pixels.end(), key, Pixel{0, 0, 0, 0});
  }
  bool opaque = true;
  for (Pixel& pixel : pixels) {
    if (pixel.alpha == 255) continue;
    opaque = false;
    const auto scale = [&pixel](std::uint8_t channel) {
      return static_cast<std::uint8_t>(channel * pixel.alpha / 255);
    };
    pixel = {scale(pixel.blue), scale(pixel.green), scale(pixel.red), pixel.alpha};
  }
  return opaque;
}

}  // namespace

Bitmap LoadArtwork(std::wstring_view stem, bool keyed, int percent) {
  // A .bmp file as scripts/win32_artwork.py writes it: 32 bits per pixel, bottom-up rows.
  const std::span<const std::byte> file = ResourceBytes(ResourceName(stem, percent).c_str());
  BITMAPFILEHEADER file_header{};
  BITMAPINFOHEADER info{};
  if (file.size() < sizeof(file_header) + sizeof(info)) return {};
  std::memcpy(&file_header, file.data(), sizeof(file_header));
  std::memcpy(&info, file.data() + sizeof(file_header), sizeof(info));
  const int width = info.biWidth;
  const int height = info.biHeight;
  const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (info.biBitCount != 32 || width <= 0 || height <= 0 ||
      file.size() < file_header.bfOffBits + size * sizeof(Pixel)) {
    return {};
  }

  BITMAPINFO format{};
  format.bmiHeader = info;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  Bitmap bitmap{UniqueBitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0)),
                width, height};
  if (!bitmap.handle) return {};
  std::memcpy(bits, file.data() + file_header.bfOffBits, size * sizeof(Pixel));
  bitmap.opaque = PrepareForAlphaBlend(std::span(static_cast<Pixel*>(bits), size), keyed);
  bitmap.scale = percent / 100.0;
  return bitmap;
}

void DrawBitmap(HDC target, const Bitmap& bitmap, const layout::Box& box, double scale) {
  if (!bitmap.handle) return;
  if (!bitmap.dc) {
    bitmap.dc = CreateMemoryDc();
    if (!bitmap.dc) return;
    SelectObject(bitmap.dc.get(), bitmap.handle.get());
  }
  const HDC source = bitmap.dc.get();
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  if (ScaledPixels(100, scale) != ScaledPixels(100, bitmap.scale)) {
    // The drawn size is the design's size at `scale`; only the part of it in the box shows.
    const int drawn_width = ScaledPixels(ScaledPixels(bitmap.width, 1 / bitmap.scale), scale);
    const int drawn_height = ScaledPixels(ScaledPixels(bitmap.height, 1 / bitmap.scale), scale);
    const int saved = SaveDC(target);
    IntersectClipRect(target, box.left, box.top, box.left + box.width, box.top + box.height);
    if (bitmap.opaque) {
      SetStretchBltMode(target, HALFTONE);
      SetBrushOrgEx(target, 0, 0, nullptr);
      StretchBlt(target, box.left, box.top, drawn_width, drawn_height, source, 0, 0, bitmap.width,
                 bitmap.height, SRCCOPY);
    } else {
      AlphaBlend(target, box.left, box.top, drawn_width, drawn_height, source, 0, 0, bitmap.width,
                 bitmap.height, blend);
    }
    RestoreDC(target, saved);
    return;
  }
  const int width = std::min(bitmap.width, box.width);
  const int height = std::min(bitmap.height, box.height);
  if (bitmap.opaque) {
    BitBlt(target, box.left, box.top, width, height, source, 0, 0, SRCCOPY);
    return;
  }
  AlphaBlend(target, box.left, box.top, width, height, source, 0, 0, width, height, blend);
}

const Bitmap& ArtworkCache::Get(std::wstring_view stem, bool keyed, double scale) {
  const int percent = ArtworkPercentFor(scale);
  Key key{std::wstring(stem), keyed, percent};
  auto found = loaded_.find(key);
  if (found == loaded_.end()) {
    found = loaded_.emplace(std::move(key), LoadArtwork(stem, keyed, percent)).first;
  }
  return found->second;
}

}  // namespace tachlyn::win32
