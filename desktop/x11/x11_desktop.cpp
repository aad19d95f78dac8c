// Placeholder until the Xlib adapter lands: measures the screen, finds no windows.
#include <X11/Xlib.h>

#include "desktop/platform_desktop.h"

namespace tachlyn {
namespace {

class X11Desktop final : public Desktop {
 public:
  X11Desktop() : display_(XOpenDisplay(nullptr)) {}
  ~X11Desktop() override {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  ScreenSize PrimaryScreenSize() override {
    if (display_ == nullptr) return {1280, 1024};
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  }
  std::optional<ScreenRect> TaskbarRect() override { return std::nullopt; }
  std::optional<WindowId> FindSimulatorWindow() override { return std::nullopt; }
  void MoveWindow(WindowId, int, int, int, int) override {}
  void BringWindowToTop(WindowId) override {}
  void SendKeyDown(WindowId, std::uint8_t) override {}
  void SendKeyUp(WindowId, std::uint8_t) override {}
  void SendCloseRequest(WindowId) override {}
  ScreenPoint CursorPos() override { return {}; }
  void SetCursorPos(ScreenPoint) override {}
  bool ScreensaverActive() override { return false; }
  bool LowPowerActive() override { return false; }
  bool PowerOffActive() override { return false; }
  void SetScreensaverActive(bool) override {}
  void SetLowPowerActive(bool) override {}
  void SetPowerOffActive(bool) override {}

 private:
  Display* display_;
};

}  // namespace

std::unique_ptr<Desktop> CreatePlatformDesktop() { return std::make_unique<X11Desktop>(); }

}  // namespace tachlyn
