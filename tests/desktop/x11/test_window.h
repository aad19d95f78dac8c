// A top-level window made by a test on its own connection, standing in for another program's
// window: the simulator's, a dock, a window covering it. It records the events it receives.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop.h"
#include "support/eventually.h"

namespace tachlyn::testing {

// The test's own connection to the server, apart from the adapter's.
class TestDisplay {
 public:
  explicit TestDisplay(const std::string& name);
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  [[nodiscard]] Display* get() const { return display_; }
  [[nodiscard]] Window root() const { return DefaultRootWindow(display_); }
  [[nodiscard]] Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }
  [[nodiscard]] bool HasWindowManager() const;
  // The place in the stacking order of the window or of its frame: higher is nearer the top.
  [[nodiscard]] int StackingIndex(const class TestWindow& window) const;
  // The next event for `window` that `matches`, waiting at most a few seconds.
  std::optional<XEvent> WaitForEvent(Window window,
                                     const std::function<bool(const XEvent&)>& matches);

 private:
  Display* display_;
};

class TestWindow {
 public:
  struct Options {
    std::string title;
    ScreenRect place{100, 100, 500, 400};
    bool dock = false;
    bool takes_delete = true;        // announces WM_DELETE_WINDOW in WM_PROTOCOLS
    int gravity = NorthWestGravity;  // static gravity: placed by its client area (as Qt asks)
    std::vector<long> strut;         // _NET_WM_STRUT_PARTIAL, when it has one
    bool of_this_process = false;    // _NET_WM_PID names the test's process, as the strip's does
  };

  TestWindow(TestDisplay& display, const Options& options);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  [[nodiscard]] Window id() const { return window_; }
  [[nodiscard]] WindowId desktop_id() const { return window_; }
  // The frame's rectangle measured on the test's connection: the client's place in root
  // coordinates widened by _NET_FRAME_EXTENTS.
  [[nodiscard]] ScreenRect OuterRect() const;
  [[nodiscard]] Window Parent() const;

 private:
  TestDisplay& display_;
  Window window_;
};

}  // namespace tachlyn::testing
