// A private X server for one test: Xvfb on a display number it picks itself, optionally with the
// openbox window manager, both ended when the test ends.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace tachlyn::testing {

// A child process started without a shell, ended (SIGTERM, then waited for) on destruction.
class ChildProcess {
 public:
  // Runs argv[0] from the path with DISPLAY set to `display`; open descriptors without
  // close-on-exec are inherited.
  ChildProcess(const std::vector<std::string>& argv, const std::string& display);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

 private:
  pid_t pid_ = -1;
};

class XServer {
 public:
  enum class WindowManager { Absent, Openbox };

  explicit XServer(WindowManager manager);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display name, e.g. ":3".
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  struct DisplayCloser {
    void operator()(Display* display) const;
  };
  void WaitForWindowManager();

  std::string name_;
  std::unique_ptr<Display, DisplayCloser> probe_;
  std::vector<std::unique_ptr<ChildProcess>> processes_;
};

}  // namespace tachlyn::testing
