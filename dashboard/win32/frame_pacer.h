// Paints a window at most about once per frame, and tells Windows of its changes once per paint.
// Windows sends WM_PAINT whenever the message queue is empty and part of the window is invalid;
// at 100 gauge records a second that is more often than a screen shows. Every call that makes a
// window invalid is a request to the window manager (under Wine, to its server), and a gauge
// record changes some twenty parts of the strip: so the changes are gathered here, and only the
// first of a paint makes the window invalid; the others are handed over when it paints.
// A paint that comes sooner than a frame after the last one is put off for as long as FrameHold
// says: its region joins the gathered changes, and when the frame is due all of them are made
// invalid at once, so every change in between reaches the screen in one paint. The frame's end is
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
  // Posted to the window when a put-off paint is due; its handler calls FrameDue.
  static constexpr UINT kFrameDueMessage = WM_APP + 0x100;

  // One refresh of the primary screen when Windows tells it, else kDefaultFrame.
  [[nodiscard]] static std::chrono::nanoseconds ScreenFrame();

  explicit FramePacer(std::chrono::nanoseconds frame = ScreenFrame());

  // A change of this place of `window`, to be painted.
  void Invalidate(HWND window, const RECT& place);
  // In WM_PAINT of `window`: true when it may paint now, with every change gathered made
  // invalid, and the paint is counted from `now`. Otherwise its invalid region has been taken
  // aside until the frame is due.
  bool PaintNow(HWND window, Clock::time_point now = Clock::now());
  // When a paint put off is due, while one is.
  [[nodiscard]] std::optional<Clock::time_point> DueAt() const;
  // On kFrameDueMessage: the region taken aside becomes invalid again.
  void FrameDue(HWND window);
  // Makes the changes gathered so far invalid in `window` now, as a paint does.
  void HandOver(HWND window);

 private:
  void TakeAside(HWND window);
  // Makes the gathered changes invalid in the window: false when there were none.
  bool MakeInvalid(HWND window);

  std::chrono::nanoseconds frame_;
  UniqueRegion gathered_;  // changes not yet made invalid in the window
  UniqueRegion scratch_;
  bool gathering_ = false;  // the window is invalid or a paint is put off: changes only gather
  std::optional<Clock::time_point> last_paint_;
  std::optional<Clock::time_point> due_;  // set while a paint is put off
  bool released_ = false;                 // the put-off paint is due: it passes
  WakeUpTimer wake_up_;
};

}  // namespace tachlyn::win32
