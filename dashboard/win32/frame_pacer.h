// Paints a window at most once per frame. Windows sends WM_PAINT whenever the message queue is
// empty and part of the window is invalid; at 100 gauge records a second that is more often than
// a screen shows. A paint that comes sooner than a frame after the last one takes the invalid
// region aside; until the frame is due, every change adds its place to it instead of making the
// window invalid, and then the whole region is invalidated at once, so every change in between
// reaches the screen in one paint.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

class FramePacer {
 public:
  static constexpr std::chrono::milliseconds kFrame{16};
  static constexpr UINT_PTR kTimerId = 0x100;  // apart from the ids of the window's own timers

  FramePacer();

  // A change of this place of `window`, to be painted.
  void Invalidate(HWND window, const RECT& place);
  // In WM_PAINT of `window`: true when it may paint now, and the paint is counted from now.
  // Otherwise its invalid region has been taken aside until the frame is due.
  bool PaintNow(HWND window);
  // In WM_TIMER with kTimerId: the held region becomes invalid again.
  void FrameDue(HWND window);

 private:
  using Clock = std::chrono::steady_clock;
  void Hold(HWND window);

  UniqueRegion held_;
  UniqueRegion scratch_;
  std::optional<Clock::time_point> last_paint_;
  bool waiting_ = false;
};

}  // namespace tachlyn::win32
