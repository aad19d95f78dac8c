#include "x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tachlyn::testing {
namespace {

using namespace std::chrono_literals;

// The environment of this process with DISPLAY set to `display`.
std::vector<std::string> EnvironmentFor(const std::string& display) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) env.emplace_back(*entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Reads the display number Xvfb writes to its -displayfd once it accepts connections.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n')
    number += c;
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  return number;
}

bool WindowManagerAnnounced(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                     &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  return count == 1;
}

bool Reparented(Display* display, Window window) {
  XEvent event{};
  for (int i = 0; i < 10; ++i) {
    if (XCheckTypedWindowEvent(display, window, ReparentNotify, &event) != 0) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

}  // namespace

void XServer::DisplayCloser::operator()(Display* display) const { XCloseDisplay(display); }

// Openbox announces itself before it has finished starting and drops the map requests it gets
// meanwhile: it is ready once it has framed a probe window. Each try asks again. The probe's
// connection stays open while the server runs: a window of a later connection could otherwise
// get the probe's id while openbox still handles the probe's end, and be released with it.
void XServer::WaitForWindowManager() {
  probe_.reset(XOpenDisplay(name_.c_str()));
  Display* display = probe_.get();
  if (display == nullptr) throw std::runtime_error("cannot open " + name_);
  for (int i = 0; i < 500 && !WindowManagerAnnounced(display); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  XSetWindowAttributes attributes{};
  attributes.event_mask = StructureNotifyMask;
  const Window probe =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWEventMask, &attributes);
  bool framed = false;
  for (int i = 0; i < 50 && !framed; ++i) {
    XMapWindow(display, probe);
    XFlush(display);
    framed = Reparented(display, probe);
  }
  if (!framed) throw std::runtime_error("openbox did not start");
}

namespace {}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& display) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentFor(display);
  const int result = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                                  Pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) throw std::runtime_error("cannot start " + args[0]);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

XServer::XServer(WindowManager manager) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
  fcntl(pipe_fds[0], F_SETFD, FD_CLOEXEC);
  processes_.push_back(std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"},
      ""));
  close(pipe_fds[1]);
  name_ = ":" + ReadDisplayNumber(pipe_fds[0]);
  close(pipe_fds[0]);

  if (manager == WindowManager::Openbox) {
    processes_.push_back(
        std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"}, name_));
    WaitForWindowManager();
  }
}

XServer::~XServer() {
  // The probe's connection first, then the window manager, then the server.
  probe_.reset();
  while (!processes_.empty())
    processes_.pop_back();
}

}  // namespace tachlyn::testing
