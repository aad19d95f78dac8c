#include "app/win32/paced_message_loop.h"

#include <array>
#include <optional>

#include "app/win32/modal_loop_watch.h"
#include "dashboard/win32/precise_timer.h"

namespace tachlyn::win32 {
namespace {

using Clock = FramePacer::Clock;

// How early by the program's clock a timer may go off for its time: paints are held in whole
// milliseconds.
constexpr auto kTimerSlack = std::chrono::milliseconds(1);

// For as long as the loop runs, it wakes the window for its changes and polls the link's
// listeners; a modal loop that starts has the window woken by messages and the listeners told of
// by Winsock again, until the program's loop runs again. Without the watch, it never polls.
class LoopRuns {
 public:
  LoopRuns(Win32Form1Window& window, Win32Link& link)
      : window_(window), watch_([&window, &link] {
          window.Pacer().EnterModalLoop(window.Handle());
          link.StopPolling();
        }) {
    window_.Pacer().SetLoopRuns(watch_.Watching());
  }
  ~LoopRuns() { window_.Pacer().SetLoopRuns(false); }
  LoopRuns(const LoopRuns&) = delete;
  LoopRuns& operator=(const LoopRuns&) = delete;

  // At the top of the program's loop: whether it may poll the link from now on.
  [[nodiscard]] bool Resumed() {
    if (watch_.Ended()) window_.Pacer().LeaveModalLoop();
    return watch_.Watching();
  }

 private:
  Win32Form1Window& window_;
  ModalLoopWatch watch_;
};

}  // namespace

int RunPacedMessageLoop(Win32Form1Window& window, Win32Link& link) {
  LoopRuns runs(window, link);
  FramePacer& pacer = window.Pacer();
  PreciseTimer paint_timer(PreciseTimer::Reset::WhenSet);
  PreciseTimer poll_timer(PreciseTimer::Reset::OnWait);
  const auto poll_period = std::chrono::ceil<std::chrono::milliseconds>(pacer.Frame());
  bool poll_timer_runs = false;
  // The paint the timer goes off for; the clock's earliest time for none.
  constexpr Clock::time_point kNoPaint = Clock::time_point::min();
  Clock::time_point paint_timer_set_for = kNoPaint;
  MSG message{};
  for (;;) {
    if (runs.Resumed()) link.PollWhatWasRead();
    const bool polling = link.Polling();
    if (polling && !poll_timer_runs) {
      poll_timer_runs = poll_timer.SignalEvery(poll_period);
      if (!poll_timer_runs) link.StopPolling();  // without a timer, Winsock tells of each
    } else if (!polling && poll_timer_runs) {
      poll_timer.Stop();
      poll_timer_runs = false;
    }

    const std::optional<Clock::time_point> due = pacer.LoopDueAt();
    const Clock::time_point now = Clock::now();
    if (due && *due <= now + kTimerSlack) {
      paint_timer_set_for = kNoPaint;
      window.PaintDue();
      continue;
    }
    if (!due && !poll_timer_runs) {
      // Nothing to paint and nothing to poll: the plain wait.
      if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
      TranslateMessage(&message);
      DispatchMessageW(&message);
      continue;
    }

    std::array<HANDLE, 2> waited{};
    DWORD count = 0;
    if (poll_timer_runs) waited[count++] = poll_timer.Handle();
    DWORD time_out = INFINITE;
    if (due) {
      if (paint_timer_set_for != *due) {
        paint_timer_set_for = paint_timer.SignalAfter(*due - now) ? *due : kNoPaint;
      }
      if (paint_timer_set_for != kNoPaint) {
        waited[count++] = paint_timer.Handle();
      } else {
        // Without a timer, as exact as the wait's own time-out.
        time_out =
            static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(*due - now).count());
      }
    }
    // The wait ends at once for a message already waiting, so none is looked for before it.
    const DWORD woke = MsgWaitForMultipleObjectsEx(count, waited.data(), time_out, QS_ALLINPUT,
                                                   MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0 + count) {
      if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD) == FALSE) continue;
      if (message.message == WM_QUIT) break;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else if (poll_timer_runs && woke == WAIT_OBJECT_0) {
      // The poll timer beats the frames: what a poll reads is painted at once, a frame after
      // what the last poll read, with the changes held for later taken along. Held back to the
      // frame instead, it would cost a wake-up of its own with every poll, as the timer's wake
      // varies by a fraction of a millisecond around the frame.
      link.Poll();
      window.PaintDue();
      paint_timer_set_for = kNoPaint;
    } else if (woke < WAIT_OBJECT_0 + count && due && Clock::now() + kTimerSlack < *due) {
      // A paint timer that goes off well before its time was set for an earlier paint.
      paint_timer_set_for = kNoPaint;
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace tachlyn::win32
