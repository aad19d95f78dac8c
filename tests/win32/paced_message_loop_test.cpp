// The program's message loop under Wine with the strip, the link on port 61001 and the second
// screen's links window: while another loop dispatches the thread's messages (the links window
// moved, for 3 s), the records that arrive are still read and the strip still painted at about
// its frame rate. Run under the UDP lock of the tests that use port 61001.
#include "app/win32/paced_message_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/win32/second_screen_window.h"
#include "dashboard/win32/form1_window.h"
#include "link/win32/udp_endpoint.h"
#include "link/win32/win32_link.h"

namespace tachlyn {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kListenPort = 61001;
constexpr auto kMove = milliseconds(3000);
constexpr UINT kSendEveryMs = 10;  // a gauge record every 10 ms, as the simulator sends them
constexpr int kReadBeforeMove = 50;

bool InMoveLoop() {
  GUITHREADINFO info{.cbSize = sizeof(GUITHREADINFO)};
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) != FALSE &&
         (info.flags & GUI_INMOVESIZE) != 0;
}

// What happens on the thread, told from timers (thread timers are dispatched by any loop).
struct Scene {
  Win32Form1Window strip;
  Win32Link link;
  win32::UdpEndpoint simulator;
  std::vector<std::string> links{"http://127.0.0.1:61080/?t=0"};
  SecondScreenWindow links_window{strip.Handle(), "Open this address:", links};
  int sent = 0;
  int read = 0;
  int painted = 0;
  // Counted while the links window was being moved.
  int sent_moving = 0;
  int read_moving = 0;
  int painted_moving = 0;
  Clock::time_point move_started{};
  bool moved = false;
};

Scene* scene = nullptr;

void CALLBACK SendRecord(HWND, UINT, UINT_PTR, DWORD) {
  if (scene->simulator.Send(std::vector<std::uint8_t>(92, 0x5A), kListenPort)) {
    ++scene->sent;
    if (InMoveLoop()) ++scene->sent_moving;
  }
}

// Starts the move once records have come for a while, so that the program's loop polls them;
// ends it once it has lasted kMove (Return, as from the keyboard), then the loop.
void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD) {
  if (!scene->moved && scene->read >= kReadBeforeMove && !InMoveLoop()) {
    // The move from the keyboard (the system menu's "Move"): Windows' loop until Return.
    PostMessageW(scene->links_window.Handle(), WM_SYSCOMMAND, SC_MOVE, 0);
  } else if (InMoveLoop()) {
    if (!scene->moved) {
      scene->moved = true;
      scene->move_started = Clock::now();
    } else if (Clock::now() - scene->move_started >= kMove) {
      PostMessageW(scene->links_window.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    }
  } else if (scene->moved) {
    PostQuitMessage(0);
  }
}

TEST(PacedMessageLoop, ReadsAndPaintsWhileAWindowOfTheProgramIsMoved) {
  Scene here;
  scene = &here;
  ASSERT_NE(here.strip.Handle(), nullptr);
  ASSERT_NE(here.links_window.Handle(), nullptr);
  ASSERT_EQ(here.link.ActivateListener(0), std::vector<std::string>{});
  here.strip.Show();
  here.link.SetReceiver([&here](std::span<const std::uint8_t>, std::uint16_t) {
    ++here.read;
    if (InMoveLoop()) ++here.read_moving;
    // Every record changes the strip.
    here.strip.Invalidate(RECT{0, 0, 100, 50});
  });
  here.strip.ObservePaints([&here] {
    ++here.painted;
    if (InMoveLoop()) ++here.painted_moving;
  });
  const UINT_PTR sender = SetTimer(nullptr, 0, kSendEveryMs, &SendRecord);
  const UINT_PTR watcher = SetTimer(nullptr, 0, 50, &Watch);

  const int code = win32::RunPacedMessageLoop(here.strip, here.link);
  KillTimer(nullptr, sender);
  KillTimer(nullptr, watcher);
  scene = nullptr;

  EXPECT_EQ(code, 0);
  ASSERT_TRUE(here.moved) << "the window was never moved";
  // About 300 records and 180 frames in 3 s; a loop that stops for the move reads and paints
  // none until it ends.
  EXPECT_GE(here.sent_moving, 100);
  EXPECT_GE(here.read_moving, here.sent_moving * 3 / 4)
      << here.read_moving << " of " << here.sent_moving << " records read during the move";
  EXPECT_GE(here.painted_moving, 60) << here.painted_moving << " paints during the move";
  // Still at most one paint a frame.
  EXPECT_LE(here.painted_moving, here.read_moving);
}

}  // namespace
}  // namespace tachlyn
