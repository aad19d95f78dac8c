// The second screen's frames under Wine: paused until resumed (from another thread, as the
// server resumes them), then one call a frame, as exact as the strip's own timers, and none
// once paused again; and the firewall asked through its COM interface.
#include "app/win32/frame_timer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "app/win32/firewall_check.h"
#include "app/win32/module_path.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FrameTimerTest, CallsOnceAFrameWhileResumedAndNeverWhilePaused) {
  // A frame shorter than SetTimer can time (10 ms at least, Windows' 15.6 ms tick in practice).
  constexpr auto kFrame = 4ms;
  constexpr int kFrames = 50;
  int calls = 0;
  bool pause_at_last = false;
  std::unique_ptr<FrameTimer> frames;
  frames = std::make_unique<FrameTimer>(
      [&] {
        ++calls;
        if (pause_at_last && calls >= kFrames) frames->Pause();
      },
      kFrame);
  testing::RunMessagesFor(100ms);
  EXPECT_EQ(calls, 0);

  pause_at_last = true;
  std::thread([&] { frames->Resume(); }).join();
  const auto start = Clock::now();
  ASSERT_TRUE(testing::RunMessagesUntil([&] { return calls >= kFrames; }));
  // Twice the frames' time, far less than SetTimer's least for as many.
  EXPECT_LT(Clock::now() - start, 2 * kFrames * kFrame + 50ms);
  testing::RunMessagesFor(100ms);
  EXPECT_EQ(calls, kFrames);

  frames->Resume();
  EXPECT_TRUE(testing::RunMessagesUntil([&] { return calls > kFrames; }));
}

// Wine's firewall has no rules: whatever it answers, asking again answers the same, and COM is
// left to the thread as it was.
TEST(FrameTimerTest, TheFirewallIsAskedTheSameEachTime) {
  const Firewall first = CheckFirewall(ModulePath());
  EXPECT_EQ(CheckFirewall(ModulePath()), first);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  CoUninitialize();
}

}  // namespace
}  // namespace tachlyn
