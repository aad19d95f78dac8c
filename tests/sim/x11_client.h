// A small X client for tests: finds a top-level window by its caption and sends it what the
// dashboard sends the simulator's window (key presses, the close request), as synthetic events.
#pragma once

#include <optional>
#include <string_view>

// Xlib's display connection, declared as Xlib names it so that Xlib.h stays out of the tests.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace tachlyn::testing {

class X11Client {
 public:
  X11Client();
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;

  [[nodiscard]] bool Connected() const { return display_ != nullptr; }
  [[nodiscard]] std::optional<unsigned long> FindByCaption(std::string_view caption);
  // Key press and release of the key that types `character` (an ASCII letter or digit).
  void SendKey(unsigned long window, char character);
  void SendCloseRequest(unsigned long window);

 private:
  std::optional<unsigned long> FindBelow(unsigned long parent, std::string_view caption);

  _XDisplay* display_;
};

}  // namespace tachlyn::testing
