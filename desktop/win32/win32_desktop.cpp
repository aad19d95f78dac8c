// The Desktop port on the Win32 API.
#include <windows.h>

#include <cstdint>
#include <string_view>

#include "desktop/platform_desktop.h"

namespace tachlyn {
namespace {

constexpr const char* kTaskbarClass = "Shell_TrayWnd";
constexpr const char* kSimulatorCaption = "Live for Speed";

HWND Handle(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

std::optional<WindowId> Found(HWND window) {
  if (window == nullptr) return std::nullopt;
  return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

// The screensaver and power-saving parameters hold for the current log-on only: the last
// parameter 0 neither writes the user profile nor tells other programs.
bool ReadFlag(UINT action) {
  BOOL active = FALSE;
  return SystemParametersInfoA(action, 0, &active, 0) != FALSE && active != FALSE;
}

void WriteFlag(UINT action, bool active) {
  SystemParametersInfoA(action, active ? 1 : 0, nullptr, 0);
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

  std::optional<WindowId> FindSimulatorWindow() override {
    return Found(FindWindowA(nullptr, kSimulatorCaption));
  }

  void MoveWindow(WindowId window, int x, int y, int width, int height) override {
    ::MoveWindow(Handle(window), x, y, width, height, TRUE);
  }

  void BringWindowToTop(WindowId window) override { ::BringWindowToTop(Handle(window)); }

  void SendKeyDown(WindowId window, std::uint8_t key_code) override {
    SendMessageA(Handle(window), WM_KEYDOWN, key_code, 0);
  }
  void SendKeyUp(WindowId window, std::uint8_t key_code) override {
    SendMessageA(Handle(window), WM_KEYUP, key_code, 0);
  }
  void SendCloseRequest(WindowId window) override {
    SendMessageA(Handle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  ScreenPoint CursorPos() override {
    POINT point{};
    if (GetCursorPos(&point) == FALSE) return {};
    return {point.x, point.y};
  }
  void SetCursorPos(ScreenPoint point) override { ::SetCursorPos(point.x, point.y); }

  bool ScreensaverActive() override { return ReadFlag(SPI_GETSCREENSAVEACTIVE); }
  bool LowPowerActive() override { return ReadFlag(SPI_GETLOWPOWERACTIVE); }
  bool PowerOffActive() override { return ReadFlag(SPI_GETPOWEROFFACTIVE); }
  void SetScreensaverActive(bool active) override { WriteFlag(SPI_SETSCREENSAVEACTIVE, active); }
  void SetLowPowerActive(bool active) override { WriteFlag(SPI_SETLOWPOWERACTIVE, active); }
  void SetPowerOffActive(bool active) override { WriteFlag(SPI_SETPOWEROFFACTIVE, active); }
};

}  // namespace

std::unique_ptr<Desktop> CreatePlatformDesktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace tachlyn
