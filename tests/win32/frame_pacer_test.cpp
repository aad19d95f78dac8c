// The Win32 frame pacer's rhythm, in a simulated second, and its wake-up on a real timer.
#include "dashboard/win32/frame_pacer.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "dashboard/frame_hold.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;
using Clock = win32::FramePacer::Clock;

// A shown window that nothing paints but the test.
class PacedWindowTest : public ::testing::Test {
 protected:
  PacedWindowTest()
      : window_(CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 64,
                                64, nullptr, nullptr, nullptr, nullptr)) {
    testing::RunMessagesFor(20ms);
    ValidateRect(window_, nullptr);
  }
  ~PacedWindowTest() override { DestroyWindow(window_); }

  [[nodiscard]] bool Invalid() const { return GetUpdateRect(window_, nullptr, FALSE) != FALSE; }

  HWND window_;
};

// A change every 10 ms for a second, on a screen of 60 frames a second: the window paints about
// once a frame (each paint after the first waits 7 to 11 ms, so about 66 times), never more than
// two thirds of a frame after a change, and the last change is painted too. The messages that
// say a paint is due come when they are due, here every simulated millisecond. The window paints
// the changes itself: it is never made invalid, and no two paints come closer than two thirds of
// a frame.
TEST_F(PacedWindowTest, PaintsAboutOnceAFrameAtAHundredChangesASecond) {
  win32::FramePacer pacer(kDefaultFrame);
  const Clock::time_point start = Clock::now();
  int paints = 0;
  std::optional<Clock::time_point> last_paint;
  Clock::duration shortest_gap = 1s;
  bool unpainted = false;  // a change waits since `first_unpainted`
  Clock::time_point first_unpainted = start;
  Clock::duration longest_wait{};
  bool made_invalid = false;
  for (Clock::time_point now = start; now < start + 1s + 20ms; now += 1ms) {
    if (now - start < 1s && (now - start) % 10ms == 0ms) {
      pacer.Invalidate(window_, RECT{0, 0, 8, 8}, now);
      if (!std::exchange(unpainted, true)) first_unpainted = now;
    }
    made_invalid = made_invalid || Invalid();
    if (pacer.DueAt() && now >= *pacer.DueAt() && pacer.FrameDue()) {
      RECT painted{};
      EXPECT_EQ(GetRgnBox(pacer.Gathered(), &painted), SIMPLEREGION);
      pacer.Painted(now);
      ++paints;
      if (last_paint) shortest_gap = std::min(shortest_gap, now - *last_paint);
      last_paint = now;
      longest_wait = std::max(longest_wait, now - first_unpainted);
      unpainted = false;
    }
  }
  EXPECT_GE(paints, 60);
  EXPECT_LE(paints, 67);
  EXPECT_GE(shortest_gap, FrameHold(kDefaultFrame, 0ns));
  EXPECT_LE(longest_wait, FrameHold(kDefaultFrame, 0ns));
  EXPECT_FALSE(unpainted) << "a change was never painted";
  EXPECT_FALSE(made_invalid);
  EXPECT_FALSE(pacer.DueAt());
}

// A paint that Windows asks for takes the changes gathered along: the window is made invalid
// there too, and the paint that was due finds nothing left to paint.
TEST_F(PacedWindowTest, APaintWindowsAsksForTakesTheChangesAlong) {
  win32::FramePacer pacer(kDefaultFrame);
  pacer.Invalidate(window_, RECT{0, 0, 8, 8});
  ASSERT_TRUE(pacer.DueAt());
  const RECT uncovered{20, 20, 30, 30};
  InvalidateRect(window_, &uncovered, FALSE);
  pacer.Painting(window_);
  RECT invalid{};
  GetUpdateRect(window_, &invalid, FALSE);
  EXPECT_EQ(invalid.left, 0);
  EXPECT_EQ(invalid.right, 30);
  EXPECT_FALSE(pacer.FrameDue());
}

// Counts the pacer's messages that reach a window.
class PacerMessages {
 public:
  explicit PacerMessages(HWND window) : window_(window) {
    SetWindowSubclass(window_, Count, 1, reinterpret_cast<DWORD_PTR>(&count_));
  }
  ~PacerMessages() { RemoveWindowSubclass(window_, Count, 1); }
  PacerMessages(const PacerMessages&) = delete;
  PacerMessages& operator=(const PacerMessages&) = delete;
  [[nodiscard]] int Count() const { return count_; }

 private:
  static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                DWORD_PTR count) {
    if (message != win32::FramePacer::kFrameDueMessage) {
      return DefSubclassProc(window, message, wparam, lparam);
    }
    ++*reinterpret_cast<int*>(count);
    return 0;
  }

  HWND window_;
  int count_ = 0;
};

// While the program's loop runs, it wakes the window for its changes: the pacer posts nothing
// and tells the loop when they are due. A menu's modal loop that starts, or a box's that waits,
// has the changes due posted after all, and the changes during a menu are posted at their time.
TEST_F(PacedWindowTest, TheProgramsLoopIsToldWhenDueAndModalLoopsGetAMessage) {
  win32::FramePacer pacer(kDefaultFrame);
  PacerMessages messages(window_);
  pacer.SetLoopRuns(true);
  const Clock::time_point start = Clock::now();
  pacer.Invalidate(window_, RECT{0, 0, 8, 8}, start);
  ASSERT_EQ(pacer.LoopDueAt(), start);
  ASSERT_TRUE(pacer.FrameDue());
  pacer.Painted(start);
  pacer.Invalidate(window_, RECT{0, 0, 8, 8}, start + 2ms);
  ASSERT_EQ(pacer.LoopDueAt(), start + 2ms + FrameHold(kDefaultFrame, 2ms));
  testing::RunMessagesFor(40ms);
  EXPECT_EQ(messages.Count(), 0);

  pacer.ModalLoopWaits(window_);
  EXPECT_FALSE(pacer.LoopDueAt()) << "the message, not the loop, wakes the window now";
  ASSERT_TRUE(testing::RunMessagesUntil([&] { return messages.Count() == 1; }));
  ASSERT_TRUE(pacer.FrameDue());
  pacer.Painted();

  pacer.EnterModalLoop(window_);
  const Clock::time_point changed = Clock::now();
  pacer.Invalidate(window_, RECT{0, 0, 8, 8}, changed);
  EXPECT_FALSE(pacer.LoopDueAt());
  ASSERT_TRUE(testing::RunMessagesUntil([&] { return messages.Count() == 2; }));
  EXPECT_GE(Clock::now() - changed, FrameHold(kDefaultFrame, 0ns) - 1ms);
  pacer.LeaveModalLoop();
  ASSERT_TRUE(pacer.FrameDue());
  pacer.Painted();
  pacer.Invalidate(window_, RECT{0, 0, 8, 8});
  EXPECT_TRUE(pacer.LoopDueAt());
}

// The frame's end comes as a message to the window, once, and not before its time.
TEST_F(PacedWindowTest, WakeUpPostsItsMessageOnceAfterTheDelay) {
  struct Arrivals {
    int count = 0;
    Clock::time_point first;
  } arrivals;
  constexpr UINT kMessage = WM_APP + 7;
  const auto count = [](HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                        DWORD_PTR seen) -> LRESULT {
    if (message != kMessage) return DefSubclassProc(window, message, wparam, lparam);
    auto& so_far = *reinterpret_cast<Arrivals*>(seen);
    if (so_far.count++ == 0) so_far.first = Clock::now();
    return 0;
  };
  SetWindowSubclass(window_, count, 1, reinterpret_cast<DWORD_PTR>(&arrivals));
  win32::WakeUpTimer timer;
  const Clock::time_point posted = Clock::now();
  timer.PostAfter(window_, kMessage, 30ms);
  testing::RunMessagesFor(300ms);
  RemoveWindowSubclass(window_, count, 1);
  EXPECT_EQ(arrivals.count, 1);
  // Within the clocks' granularity of a millisecond.
  EXPECT_GE(arrivals.first - posted, 29ms);
}

}  // namespace
}  // namespace tachlyn
