// Paints a window at most about once per frame, in one piece per frame.
// Making a window invalid, and the paint Windows then sends, cost several requests to the window
// manager (under Wine, round trips to its server: the update region fetched, the caret hidden and
// shown again), and a gauge record changes some twenty parts of the strip. So the changes are
// gathered here, in a region of the program's own, and the window paints them itself, through a
// DC of its own, when they are due: at once when the last paint is a frame or more ago, else
// after the hold FrameHold gives. Every change until then joins the same paint. A paint that
// Windows asks for (WM_PAINT: the window shown or uncovered) takes the changes gathered so far
// along.
// Who wakes the window when they are due: the thread's own message loop while it runs
// (RunPacedMessageLoop), which asks LoopDueAt() before it waits, so that a paint costs no message
// and no other thread; else, before that loop runs and while a menu's or a box's modal loop
// dispatches the thread's messages, a message posted to the window (kFrameDueMessage), from a
// timer exact to about a millisecond when the paint is held.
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
  // Posted to the window when the changes gathered are due; its handler calls FrameDue.
  static constexpr UINT kFrameDueMessage = WM_APP + 0x100;

  // One refresh of the primary screen when Windows tells it, else kDefaultFrame.
  [[nodiscard]] static std::chrono::nanoseconds ScreenFrame();

  explicit FramePacer(std::chrono::nanoseconds frame = ScreenFrame());

  [[nodiscard]] std::chrono::nanoseconds Frame() const { return frame_; }

  // A change of this place of `window` at `now`, to be painted.
  void Invalidate(HWND window, const RECT& place, Clock::time_point now = Clock::now());
  // When the changes gathered are due, while some are.
  [[nodiscard]] std::optional<Clock::time_point> DueAt() const { return due_; }
  // When the changes gathered are due, while some are and the program's own loop is to wake
  // the window for them (no message is on its way).
  [[nodiscard]] std::optional<Clock::time_point> LoopDueAt() const {
    return posted_ ? std::nullopt : due_;
  }
  // When they are due (on kFrameDueMessage, or in the program's loop at LoopDueAt): whether the
  // window is to paint the changes gathered (Gathered()) now, then to call Painted.
  [[nodiscard]] bool FrameDue();
  [[nodiscard]] HRGN Gathered() const { return gathered_.get(); }
  // The changes gathered were painted at `now`.
  void Painted(Clock::time_point now = Clock::now());
  // In WM_PAINT of `window`, before it paints: the changes gathered are made invalid, so that the
  // paint shows them too, and the paint is counted from `now`.
  void Painting(HWND window, Clock::time_point now = Clock::now());
  // Makes the changes gathered so far invalid in `window` now, as a paint Windows asks for does.
  void HandOver(HWND window);

  // The program's own loop wakes the window from now on (true), or no longer (false).
  void SetLoopRuns(bool runs) { loop_runs_ = runs; }
  // A modal loop of the window's thread (a window moved, a menu, a box) starts, or ends: until it
  // ends, a message posted to `window` wakes it, for changes due already as for later ones.
  void EnterModalLoop(HWND window);
  void LeaveModalLoop() { --modal_loops_; }
  // A modal loop (a box's) waits for messages: changes due, for which the program's loop was to
  // wake `window`, are posted to it now, early or on time.
  void ModalLoopWaits(HWND window);

 private:
  // Posts kFrameDueMessage to `window`, at due_ or at once.
  void Post(HWND window, Clock::time_point now);

  std::chrono::nanoseconds frame_;
  UniqueRegion gathered_;  // changes not yet painted
  UniqueRegion scratch_;
  std::optional<Clock::time_point> last_paint_;
  std::optional<Clock::time_point> due_;  // set while changes wait to be painted
  bool posted_ = false;                   // kFrameDueMessage is on its way for due_
  bool loop_runs_ = false;
  int modal_loops_ = 0;
  WakeUpTimer wake_up_;
};

}  // namespace tachlyn::win32
