// A bitmap that a window's paint draws into before it goes to the screen in one copy, and the DC
// that holds it. Kept from paint to paint: under Wine, making a DC compatible with the screen
// asks the window manager's server each time.
#pragma once

#include <windows.h>

#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

class BackBuffer {
 public:
  // Grows the bitmap, when needed, to cover `area` of client coordinates.
  void Cover(const RECT& area);
  [[nodiscard]] HDC Dc() const { return dc_.get(); }

 private:
  UniqueBitmap bitmap_;  // before the DC that holds it, so that it is deleted after it
  UniqueDc dc_ = CreateMemoryDc();
  SIZE size_{};
};

}  // namespace tachlyn::win32
