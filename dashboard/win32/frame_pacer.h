// Paints a window at most about once per frame. Windows sends WM_PAINT whenever the message queue
// is empty and part of the window is invalid; at 100 gauge records a second that is more often
// than a screen shows. A paint that comes sooner than a frame after the last one takes the
// invalid region aside for as long as FrameHold says; until the frame is due, every change adds
// its place to it instead of making the window invalid, and then the whole region is invalidated
// at once, so every change in between reaches the screen in one paint. The frame's end is told by
// a message posted to the window (kFrameDueMessage) from a timer exact to about a millisecond.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "dashboard/win32/gdi.h"
#include "dashboard/win32/wake_up_timer.h"

namespace tachlyn::win32 {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // Posted to the window when the held region is due; its handler calls FrameDue.
  static constexpr UINT kFrameDueMessage = WM_APP + 0x100;

  // One refresh of the primary screen when Windows tells it, else kDefaultFrame.
  [[nodiscard]] static std::chrono::nanoseconds ScreenFrame();

  explicit FramePacer(std::chrono::nanoseconds frame = ScreenFrame());

  // A change of this place of `window`, to be painted.
  void Invalidate(HWND window, const RECT& place);
  // In WM_PAINT of `window`: true when it may paint now, and the paint is counted from `now`.
  // Otherwise its invalid region has been taken aside until the frame is due.
  bool PaintNow(HWND window, Clock::time_point now = Clock::now());
  // When the region taken aside becomes invalid again, while one is.
  [[nodiscard]] std::optional<Clock::time_point> DueAt() const;
  // On kFrameDueMessage: the held region becomes invalid again.
  void FrameDue(HWND window);

 private:
  void Hold(HWND window);

  std::chrono::nanoseconds frame_;
  UniqueRegion held_;
  UniqueRegion scratch_;
  std::optional<Clock::time_point> last_paint_;
  std::optional<Clock::time_point> due_;  // set while a region is held
  bool released_ = false;                 // the held region is due: its paint passes
  WakeUpTimer wake_up_;
};

}  // namespace tachlyn::win32
