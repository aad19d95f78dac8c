// The Desktop port on the Win32 API against a window of another thread that stops handling its
// messages, as a simulator does while it loads a track or when it hangs.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/win32/refusals.h"
#include "core/win32/window_class.h"
#include "desktop/platform_desktop.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

using testing::RunMessagesUntil;

// Long enough to tell a call that waits for the window from one that does not.
constexpr auto kHangTime = std::chrono::seconds(15);

struct Received {
  UINT message;
  WPARAM wparam;
  friend bool operator==(const Received&, const Received&) = default;
};

// A top-level window on a thread of its own, which stops handling messages until it is let go.
class BusyWindow {
 public:
  BusyWindow() {
    static const ATOM registered =
        win32::RegisterWindowClass({.name = L"TachlynBusyWindow", .procedure = Procedure});
    EXPECT_NE(registered, 0);
    thread_ = std::jthread([this] { Run(); });
    WaitForSingleObject(created_, INFINITE);
  }
  ~BusyWindow() {
    LetGo();
    PostMessageW(window_, WM_CLOSE, 0, 0);
  }
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

  [[nodiscard]] WindowId Id() const {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window_));
  }
  [[nodiscard]] HWND Handle() const { return window_; }
  // From now on the window's thread waits, handling nothing, until it is let go or the hang
  // time has passed.
  void Hang() {
    PostMessageW(window_, kHangMessage, 0, 0);
    WaitForSingleObject(hanging_, INFINITE);
  }
  void LetGo() { SetEvent(let_go_); }
  // The keys and system commands it has handled, in order.
  [[nodiscard]] std::vector<Received> Keys() {
    const std::scoped_lock lock(mutex_);
    return keys_;
  }

 private:
  static constexpr UINT kHangMessage = WM_APP + 1;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<BusyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr) {
      switch (message) {
        case kHangMessage:
          SetEvent(self->hanging_);
          WaitForSingleObject(self->let_go_,
                              static_cast<DWORD>(std::chrono::milliseconds(kHangTime).count()));
          return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSCOMMAND: {
          const std::scoped_lock lock(self->mutex_);
          self->keys_.push_back({message, wparam});
          return 0;
        }
        case WM_DESTROY:
          PostQuitMessage(0);
          return 0;
        default:
          break;
      }
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  void Run() {
    window_ = CreateWindowExW(0, L"TachlynBusyWindow", L"Busy simulator", WS_OVERLAPPEDWINDOW, 100,
                              100, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window_, SW_SHOWNORMAL);
    SetEvent(created_);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
      DispatchMessageW(&message);
  }

  HANDLE created_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE hanging_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE let_go_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HWND window_ = nullptr;
  std::mutex mutex_;
  std::vector<Received> keys_;
  std::jthread thread_;  // last: it ends before the members it uses
};

RECT RectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Every call on the window returns while it handles nothing; once it runs again, the move, the
// keys and the close command reach it in their order (the key-up before the close).
TEST(Win32DesktopTest, ABusyWindowHoldsNothingUp) {
  const auto desktop = CreatePlatformDesktop();
  BusyWindow simulator;
  simulator.Hang();
  const auto start = std::chrono::steady_clock::now();
  desktop->MoveWindow(simulator.Id(), -4, -20, 1288, 909);
  desktop->BringWindowToTop(simulator.Id());
  EXPECT_EQ(desktop->SendKeyDown(simulator.Id(), 0x34), KeyDelivery::Sent);
  EXPECT_EQ(desktop->SendKeyUp(simulator.Id(), 0x34), KeyDelivery::Sent);
  desktop->SendCloseRequest(simulator.Id());
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHangTime / 2);

  simulator.LetGo();
  EXPECT_TRUE(RunMessagesUntil([&] { return simulator.Keys().size() == 3; }));
  EXPECT_EQ(
      simulator.Keys(),
      (std::vector<Received>{{WM_KEYDOWN, 0x34}, {WM_KEYUP, 0x34}, {WM_SYSCOMMAND, SC_CLOSE}}));
  EXPECT_TRUE(RunMessagesUntil([&] { return RectOf(simulator.Handle()).left == -4; }));
  const RECT moved = RectOf(simulator.Handle());
  EXPECT_EQ(moved.top, -20);
  EXPECT_EQ(moved.right - moved.left, 1288);
  EXPECT_EQ(moved.bottom - moved.top, 909);
}

// A minimised or maximised window is restored before it is moved: otherwise the move changes only
// the place it would be restored to.
TEST(Win32DesktopTest, AMinimisedOrMaximisedWindowIsRestoredAndMoved) {
  const auto desktop = CreatePlatformDesktop();
  for (const int shown : {SW_MINIMIZE, SW_MAXIMIZE}) {
    BusyWindow simulator;
    ShowWindow(simulator.Handle(), shown);
    ASSERT_TRUE(RunMessagesUntil([&] {
      return (shown == SW_MINIMIZE ? IsIconic(simulator.Handle()) : IsZoomed(simulator.Handle())) !=
             FALSE;
    })) << shown;
    desktop->MoveWindow(simulator.Id(), 10, 20, 600, 400);
    EXPECT_TRUE(RunMessagesUntil([&] {
      const RECT rect = RectOf(simulator.Handle());
      return IsIconic(simulator.Handle()) == FALSE && IsZoomed(simulator.Handle()) == FALSE &&
             rect.left == 10 && rect.top == 20 && rect.right == 610 && rect.bottom == 420;
    })) << shown;
  }
}

// The display is asked for while the program wants it, and let go again. The state belongs to the
// thread; the probe sets the same state again, so it changes nothing.
TEST(Win32DesktopTest, TheDisplayIsKeptOnUntilItIsLetGo) {
  const auto desktop = CreatePlatformDesktop();
  desktop->KeepDisplayOn(true);
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED),
            static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_DISPLAY_REQUIRED));
  desktop->KeepDisplayOn(false);
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), static_cast<EXECUTION_STATE>(ES_CONTINUOUS));
}

// A window that is gone fails to take a key or a move; a window of a program run as administrator
// refuses them (ERROR_ACCESS_DENIED from PostMessage and SetWindowPos), as a program that asks for
// administrator rights cannot be started (ERROR_ELEVATION_REQUIRED from CreateProcess). Wine runs
// every program with the same rights, so the refusals are told by their error codes.
TEST(Win32DesktopTest, KeysMovesAndStartsRefusedForRightsAreToldApart) {
  const auto desktop = CreatePlatformDesktop();
  WindowId gone = 0;
  {
    BusyWindow simulator;
    gone = simulator.Id();
  }
  EXPECT_EQ(desktop->SendKeyDown(gone, 0x34), KeyDelivery::Failed);
  EXPECT_EQ(desktop->MoveWindow(gone, 0, 0, 100, 100), WindowMove::Failed);

  EXPECT_EQ(win32::FailedPost(ERROR_ACCESS_DENIED), KeyDelivery::Refused);
  EXPECT_EQ(win32::FailedPost(ERROR_INVALID_WINDOW_HANDLE), KeyDelivery::Failed);
  EXPECT_EQ(win32::FailedPost(ERROR_NOT_ENOUGH_QUOTA), KeyDelivery::Failed);
  EXPECT_EQ(win32::FailedMove(ERROR_ACCESS_DENIED), WindowMove::Refused);
  EXPECT_EQ(win32::FailedMove(ERROR_INVALID_WINDOW_HANDLE), WindowMove::Failed);
  EXPECT_EQ(win32::FailedStart(740), ProcessStart::ElevationRequired);
  EXPECT_EQ(win32::FailedStart(ERROR_FILE_NOT_FOUND), ProcessStart::Failed);
  EXPECT_EQ(win32::FailedStart(ERROR_ACCESS_DENIED), ProcessStart::Failed);
}

}  // namespace
}  // namespace tachlyn
