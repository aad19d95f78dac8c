// The Desktop port: what the program does to the screen and to the simulator's window. One
// adapter per system implements it (X11 on Linux, Win32 on Windows); the arrangement maths,
// the headlight relay and the screensaver logic stay in the core and only call these effects.
#pragma once

#include <cstdint>
#include <optional>

namespace tachlyn {

struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A top-level window of another program, as the system names it.
using WindowId = std::uint64_t;

// What became of a key sent to another program's window.
enum class KeyDelivery : std::uint8_t {
  Sent,
  Failed,  // the window is gone, or the system could not queue the key
  // The window's program runs with more rights than this one (as administrator), and the system
  // keeps this program's keys and messages from it.
  Refused,
};

// What became of a move of another program's window.
enum class WindowMove : std::uint8_t {
  Moved,
  Failed,  // the window is gone, or the system could not queue the move
  // The window's program runs with more rights than this one (as administrator), and the system
  // keeps this program from moving its window.
  Refused,
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  [[nodiscard]] virtual ScreenSize PrimaryScreenSize() = 0;
  // The taskbar's rectangle, when the system has a taskbar window.
  [[nodiscard]] virtual std::optional<ScreenRect> TaskbarRect() = 0;
  // Whether that taskbar hides itself until the mouse comes to its edge: its window then lies
  // almost off the screen and slides over whatever is there when it shows.
  [[nodiscard]] virtual bool TaskbarAutoHidden() { return false; }

  // The simulator's window: the top-level window whose caption is exactly "Live for Speed". It
  // belongs to another program, which may be busy or hung: no call on it waits for it long.
  [[nodiscard]] virtual std::optional<WindowId> FindSimulatorWindow() = 0;
  // Moves and resizes the window (outer frame at x, y, width x height) and lets it repaint.
  virtual WindowMove MoveWindow(WindowId window, int x, int y, int width, int height) = 0;
  // Raises the window to the top of the stacking order and activates it.
  virtual void BringWindowToTop(WindowId window) = 0;
  // Key down and key up of a Windows virtual-key code, delivered to the window in their order.
  virtual KeyDelivery SendKeyDown(WindowId window, std::uint8_t key_code) = 0;
  virtual KeyDelivery SendKeyUp(WindowId window, std::uint8_t key_code) = 0;
  // Asks the window to close and waits until the request was delivered, for a moment at most.
  virtual void SendCloseRequest(WindowId window) = 0;

  [[nodiscard]] virtual ScreenPoint CursorPos() = 0;
  virtual void SetCursorPos(ScreenPoint point) = 0;

  // The screensaver and the two power-saving phases of the screen, for the current log-on only.
  // A system whose power phases cannot be switched by a program (Windows) has none to report or
  // switch, and keeps the display on with KeepDisplayOn instead.
  [[nodiscard]] virtual bool ScreensaverActive() = 0;
  [[nodiscard]] virtual bool LowPowerActive() { return false; }
  [[nodiscard]] virtual bool PowerOffActive() { return false; }
  virtual void SetScreensaverActive(bool active) = 0;
  virtual void SetLowPowerActive(bool /*active*/) {}
  virtual void SetPowerOffActive(bool /*active*/) {}
  // Asks the system to keep the display on while this program runs (true) or lets its power
  // plan turn it off again (false). Where switching the power phases off keeps the display on
  // (X11's DPMS), there is nothing more to ask.
  virtual void KeepDisplayOn(bool /*on*/) {}
};

}  // namespace tachlyn
