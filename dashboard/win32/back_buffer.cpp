/*
 * Grows the paint's off-screen bitmap to the largest area asked for; old contents are lost.
 */
#include "dashboard/win32/back_buffer.h"

#include <algorithm>
#include <utility>

namespace tachlyn::win32 {

void BackBuffer::Cover(const RECT& area) {
  if (area.right <= size_.cx && area.bottom <= size_.cy) return;
  size_ = {std::max(size_.cx, area.right), std::max(size_.cy, area.bottom)};
  // Compatible with the screen, since a new memory DC would give a monochrome bitmap.
  const HDC screen = GetDC(nullptr);
  UniqueBitmap grown(CreateCompatibleBitmap(screen, size_.cx, size_.cy));
  ReleaseDC(nullptr, screen);
  SelectObject(dc_.get(), grown.get());
  bitmap_ = std::move(grown);  // the smaller one, no longer selected, goes
}

}  // namespace tachlyn::win32
