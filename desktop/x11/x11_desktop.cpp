#include "desktop/x11/x11_desktop.h"

#include <utility>

#include "desktop/simulator_window.h"
#include "desktop/work_area.h"
#include "desktop/x11/connection.h"
#include "desktop/x11/keys.h"
#include "desktop/x11/screen_saver.h"
#include "desktop/x11/windows.h"

namespace tachlyn {
namespace {

class X11Desktop final : public Desktop {
 public:
  X11Desktop(const char* display_name, std::unique_ptr<IdleInhibitor> idle_inhibitor)
      : x_(display_name),
        keys_(x_),
        screen_saver_(x_.display()),
        x_saver_active_at_start_(screen_saver_.ScreensaverActive()),
        idle_inhibitor_(std::move(idle_inhibitor)) {}

  ScreenSize PrimaryScreenSize() override {
    if (!x_) return {};
    const int screen = DefaultScreen(x_.display());
    return {DisplayWidth(x_.display(), screen), DisplayHeight(x_.display(), screen)};
  }

  // A taskbar window where there is one; else the band the desktop keeps out of its work area,
  // where panels that are not X11 windows sit (a Wayland desktop's under XWayland).
  std::optional<ScreenRect> TaskbarRect() override {
    if (const auto dock = x11::FindDockWindow(x_)) return x11::OuterRect(x_, *dock);
    const auto work_area = x11::WorkArea(x_);
    if (!work_area) return std::nullopt;
    const auto own = x11::FindOwnStrutWindow(x_);
    return TaskbarOutsideWorkArea(PrimaryScreenSize(), *work_area,
                                  own ? x11::OuterRect(x_, *own) : std::nullopt);
  }

  std::optional<WindowId> FindSimulatorWindow() override {
    return x11::FindWindowTitled(x_, sim::kWindowCaption);
  }

  // As a key, a move is never refused.
  WindowMove MoveWindow(WindowId window, int x, int y, int width, int height) override {
    x11::MoveOuter(x_, Xid(window), x, y, width, height);
    return WindowMove::Moved;
  }

  // The key that made the keyboard go (the Return that chose a menu item, a typed hotkey) is let
  // go on the strip, not in the simulator.
  void BringWindowToTop(WindowId window) override {
    keys_.WaitUntilKeysLetGo();
    x11::Activate(x_, Xid(window));
  }

  // An X server has no rights between the windows of one user: a key is never refused.
  KeyDelivery SendKeyDown(WindowId window, std::uint8_t key_code) override {
    keys_.Send(Xid(window), key_code, x11::KeyEdge::Down);
    return KeyDelivery::Sent;
  }
  KeyDelivery SendKeyUp(WindowId window, std::uint8_t key_code) override {
    keys_.Send(Xid(window), key_code, x11::KeyEdge::Up);
    return KeyDelivery::Sent;
  }

  void SendCloseRequest(WindowId window) override { x11::RequestClose(x_, Xid(window)); }

  ScreenPoint CursorPos() override {
    if (!x_) return {};
    Window root = None;
    Window child = None;
    ScreenPoint point;
    int window_x = 0;
    int window_y = 0;
    unsigned int buttons = 0;
    XQueryPointer(x_.display(), x_.root(), &root, &child, &point.x, &point.y, &window_x, &window_y,
                  &buttons);
    return point;
  }

  void SetCursorPos(ScreenPoint point) override {
    if (!x_) return;
    XWarpPointer(x_.display(), None, x_.root(), 0, 0, 0, 0, point.x, point.y);
    XSync(x_.display(), False);
  }

  // The screensaver is active where the X server's is, or where the desktop blanks the screen by
  // itself (a Wayland desktop, whose X server under XWayland has no screensaver of its own).
  bool ScreensaverActive() override {
    return screen_saver_.ScreensaverActive() || (idle_inhibitor_ && idle_inhibitor_->Available());
  }
  bool LowPowerActive() override { return screen_saver_.LowPowerActive(); }
  bool PowerOffActive() override { return screen_saver_.PowerOffActive(); }
  // Switched back on, the X server's screensaver only where it was on at start: a desktop's
  // service makes the screensaver active without it.
  void SetScreensaverActive(bool active) override {
    if (!active || x_saver_active_at_start_) screen_saver_.SetScreensaverActive(active);
    if (!idle_inhibitor_) return;
    if (active) {
      idle_inhibitor_->Release();
    } else {
      idle_inhibitor_->Inhibit();
    }
  }
  void SetLowPowerActive(bool active) override { screen_saver_.SetLowPowerActive(active); }
  void SetPowerOffActive(bool active) override { screen_saver_.SetPowerOffActive(active); }

 private:
  static Window Xid(WindowId window) { return static_cast<Window>(window); }

  x11::Connection x_;
  x11::KeyPresser keys_;
  x11::ScreenSaver screen_saver_;
  bool x_saver_active_at_start_;
  std::unique_ptr<IdleInhibitor> idle_inhibitor_;
};

}  // namespace

std::unique_ptr<Desktop> CreateX11Desktop(const char* display_name,
                                          std::unique_ptr<IdleInhibitor> idle_inhibitor) {
  return std::make_unique<X11Desktop>(display_name, std::move(idle_inhibitor));
}

bool XDisplayReachable() { return static_cast<bool>(x11::Connection(nullptr)); }

}  // namespace tachlyn
