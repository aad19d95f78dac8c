// Paints a window at most about once per frame, and tells Windows of its changes once per paint.
// Every call that makes a window invalid is a request to the window manager (under Wine, to its
// server), and a gauge record changes some twenty parts of the strip: so the changes are gathered
// here, in a region of the program's own, and handed to the window in one piece.
// A change that comes a frame or more after the last paint makes the window invalid at once, with
// every change gathered along with it when it paints. One that comes sooner is held back for as
// long as FrameHold says, and with it every change until then: the window is not made invalid
// meanwhile, so Windows has no paint to offer that would have to be put off. The frame's end is
// told by a message posted to the window (kFrameDueMessage) from a timer exact to about a
// millisecond.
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
  // Posted to the window when a held change is due; its handler calls FrameDue.
  static constexpr UINT kFrameDueMessage = WM_APP + 0x100;

  // One refresh of the primary screen when Windows tells it, else kDefaultFrame.
  [[nodiscard]] static std::chrono::nanoseconds ScreenFrame();

  explicit FramePacer(std::chrono::nanoseconds frame = ScreenFrame());

  // A change of this place of `window` at `now`, to be painted.
  void Invalidate(HWND window, const RECT& place, Clock::time_point now = Clock::now());
  // In WM_PAINT of `window`, before it paints: every change gathered is made invalid, so that the
  // paint shows it, and the paint is counted from `now`.
  void Painting(HWND window, Clock::time_point now = Clock::now());
  // When the changes held back are due, while some are.
  [[nodiscard]] std::optional<Clock::time_point> DueAt() const { return due_; }
  // On kFrameDueMessage: the changes held back become invalid in `window`.
  void FrameDue(HWND window);
  // Makes the changes gathered so far invalid in `window` now, as a paint does.
  void HandOver(HWND window);

 private:
  std::chrono::nanoseconds frame_;
  UniqueRegion gathered_;  // changes not yet made invalid in the window
  UniqueRegion scratch_;
  bool invalid_ = false;  // the window was made invalid and has not painted since
  std::optional<Clock::time_point> last_paint_;
  std::optional<Clock::time_point> due_;  // set while changes are held back
  WakeUpTimer wake_up_;
};

}  // namespace tachlyn::win32
