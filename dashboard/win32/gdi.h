// Owners of GDI and USER handles, so that no path leaks one, and a scoped SelectObject.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "core/components.h"
#include "dashboard/win32/layout_types.h"

namespace tachlyn::win32 {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle>
using GdiOwner = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using UniqueFont = GdiOwner<HFONT>;
using UniqueBitmap = GdiOwner<HBITMAP>;
using UniqueBrush = GdiOwner<HBRUSH>;
using UniqueRegion = GdiOwner<HRGN>;

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct MenuDeleter {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

struct FontResourceDeleter {
  void operator()(HANDLE font) const { RemoveFontMemResourceEx(font); }
};
using UniqueFontResource = std::unique_ptr<void, FontResourceDeleter>;

// A memory DC compatible with the screen.
inline UniqueDc CreateMemoryDc() { return UniqueDc(CreateCompatibleDC(nullptr)); }

// Selects an object into a DC for the lifetime of this guard.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, previous_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Selects `font` into `dc`, which keeps it until another font is used, unless the DC holds it
// already. Each selection of a font asks the display driver: under Wine, its X11 driver reads
// Xlib's defaults afresh each time (the files among them, when the X server holds none), and a
// paint selecting and restoring the font of every label would do so twice per label.
inline void UseFont(HDC dc, HFONT font) {
  if (GetCurrentObject(dc, OBJ_FONT) != font) SelectObject(dc, font);
}

// A colour word 0x00BBGGRR is a COLORREF as it stands.
constexpr COLORREF ToColorRef(Colour colour) { return colour; }

inline RECT ToRect(const layout::Box& box) {
  return {box.left, box.top, box.left + box.width, box.top + box.height};
}

inline void FillSolid(HDC dc, const RECT& rect, Colour colour) {
  SetBkColor(dc, ToColorRef(colour));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

}  // namespace tachlyn::win32
