// The Desktop port on the Win32 API.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdint>
#include <string_view>

#include "core/win32/refusals.h"
#include "desktop/platform_desktop.h"
#include "desktop/simulator_window.h"

namespace tachlyn {
namespace {

constexpr const char* kTaskbarClass = "Shell_TrayWnd";
// Within the few seconds Windows gives a program at the end of the session, with the save after.
constexpr ULONGLONG kCloseWaitMilliseconds = 2000;
constexpr DWORD kClosePollMilliseconds = 20;

HWND Handle(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

std::optional<WindowId> Found(HWND window) {
  if (window == nullptr) return std::nullopt;
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

// The screensaver flag holds for the current log-on only: the last parameter 0 neither writes
// the user profile nor tells other programs.
bool ScreensaverFlag() {
  BOOL active = FALSE;
  return SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) != FALSE && active != FALSE;
}

KeyDelivery PostKey(WindowId window, UINT message, std::uint8_t key_code) {
  if (PostMessageW(Handle(window), message, key_code, 0) != FALSE) return KeyDelivery::Sent;
  return win32::FailedPost(GetLastError());
}

class Win32Desktop final : public Desktop {
 public:
  ScreenSize PrimaryScreenSize() override {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  std::optional<ScreenRect> TaskbarRect() override {
    const HWND taskbar = FindWindowA(kTaskbarClass, nullptr);
    RECT rect{};
    if (taskbar == nullptr || GetWindowRect(taskbar, &rect) == FALSE) return std::nullopt;
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
  }

  // ABM_GETSTATE answers the taskbar's auto-hide and always-on-top states as bits.
  bool TaskbarAutoHidden() override {
    APPBARDATA taskbar{.cbSize = sizeof(APPBARDATA)};
    return (SHAppBarMessage(ABM_GETSTATE, &taskbar) & ABS_AUTOHIDE) != 0;
  }

  std::optional<WindowId> FindSimulatorWindow() override {
    return Found(FindWindowA(nullptr, sim::kWindowCaption));
  }

  // The simulator's window belongs to another process, which may be busy loading a track or
  // hung: nothing here waits for it. Moves and raises are queued to the window's own thread
  // (SWP_ASYNCWINDOWPOS); a minimised or maximised window is first restored, also queued, since
  // Windows keeps the place of such a window aside and would not show the move.
  WindowMove MoveWindow(WindowId window, int x, int y, int width, int height) override {
    const HWND handle = Handle(window);
    if (IsIconic(handle) != FALSE || IsZoomed(handle) != FALSE) ShowWindowAsync(handle, SW_RESTORE);
    if (SetWindowPos(handle, nullptr, x, y, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS) != FALSE) {
      return WindowMove::Moved;
    }
    return win32::FailedMove(GetLastError());
  }

  void BringWindowToTop(WindowId window) override {
    const HWND handle = Handle(window);
    SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
    SetForegroundWindow(handle);
  }

  // Keys are posted, as the keyboard's own are: they reach the window in their order and the
  // strip goes on meanwhile.
  KeyDelivery SendKeyDown(WindowId window, std::uint8_t key_code) override {
    return PostKey(window, WM_KEYDOWN, key_code);
  }
  KeyDelivery SendKeyUp(WindowId window, std::uint8_t key_code) override {
    return PostKey(window, WM_KEYUP, key_code);
  }
  // The close command is posted behind the keys, so that a key-up sent just before reaches the
  // window first. The simulator is given a moment to close before the settings are saved, but
  // one that does not answer holds nothing up: the quit goes on and saves.
  void SendCloseRequest(WindowId window) override {
    const HWND handle = Handle(window);
    PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    const ULONGLONG deadline = GetTickCount64() + kCloseWaitMilliseconds;
    while (IsWindow(handle) != FALSE && GetTickCount64() < deadline)
      Sleep(kClosePollMilliseconds);
  }

  ScreenPoint CursorPos() override {
    POINT point{};
    if (GetCursorPos(&point) == FALSE) return {};
    return {point.x, point.y};
  }
  void SetCursorPos(ScreenPoint point) override { ::SetCursorPos(point.x, point.y); }

  bool ScreensaverActive() override { return ScreensaverFlag(); }
  void SetScreensaverActive(bool active) override {
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, 0);
  }
  // The power phases of the screen follow the power plan, which a program cannot switch off;
  // it can only ask for the display while it runs. The request belongs to the calling thread (the
  // user-interface thread, for the whole run) and ends with the process at the latest.
  void KeepDisplayOn(bool on) override {
    SetThreadExecutionState(on ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED : ES_CONTINUOUS);
  }
};

}  // namespace

std::unique_ptr<Desktop> CreatePlatformDesktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace tachlyn
