// The connection to the X server, the atoms the adapter uses, a trap for X errors and readers of
// window properties.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tachlyn::x11 {

enum class AtomName : std::size_t {
  NetSupported,
  NetSupportingWmCheck,
  NetClientList,
  NetActiveWindow,
  NetCloseWindow,
  NetWmName,
  NetWmWindowType,
  NetWmWindowTypeDock,
  NetFrameExtents,
  NetWmPid,
  NetWmStrutPartial,
  NetWorkarea,
  NetCurrentDesktop,
  Utf8String,
  WmProtocols,
  WmDeleteWindow,
  TimeStamp,
};

inline constexpr std::array<const char*, 17> kAtomNames = {
    "_NET_SUPPORTED",        "_NET_SUPPORTING_WM_CHECK",
    "_NET_CLIENT_LIST",      "_NET_ACTIVE_WINDOW",
    "_NET_CLOSE_WINDOW",     "_NET_WM_NAME",
    "_NET_WM_WINDOW_TYPE",   "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_FRAME_EXTENTS",    "_NET_WM_PID",
    "_NET_WM_STRUT_PARTIAL", "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP",  "UTF8_STRING",
    "WM_PROTOCOLS",          "WM_DELETE_WINDOW",
    "_TACHLYN_TIME_STAMP",
};

// An open display, closed on destruction; empty when no X server could be reached.
class Connection {
 public:
  // The display named as XOpenDisplay takes it; nullptr means $DISPLAY.
  explicit Connection(const char* display_name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  [[nodiscard]] explicit operator bool() const { return display_ != nullptr; }
  [[nodiscard]] Display* display() const { return display_; }
  [[nodiscard]] Window root() const { return root_; }
  // The server's time now, read from the change of a property on a window of the connection's
  // own: the time stamp EWMH asks for in requests that a user's action caused.
  [[nodiscard]] Time ServerTime() const;
  [[nodiscard]] Atom operator[](AtomName name) const {
    return atoms_[static_cast<std::size_t>(name)];
  }
  // Reads the events the server sends every client unasked; a changed keyboard map is taken
  // over, so key codes follow a layout switched while the program runs.
  void ProcessPendingEvents() const;

 private:
  Display* display_;
  Window root_ = None;
  Window time_window_ = None;  // unmapped, only for ServerTime
  std::array<Atom, kAtomNames.size()> atoms_{};
};

// Turns the X errors of the requests made during its lifetime into a flag instead of the default
// handler's exit: another program's window can vanish between finding it and using it.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Waits for the replies to the requests made so far; true when one of them failed.
  [[nodiscard]] bool Failed();

 private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
  int errors_before_;
};

// Frees what Xlib allocated for a reply.
struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// A format-32 property of a type (a list of windows, atoms or cardinals); empty when absent.
std::vector<unsigned long> LongsProperty(Display* display, Window window, Atom property, Atom type);
// A format-8 text property; `type` AnyPropertyType takes any encoding.
std::optional<std::string> TextProperty(Display* display, Window window, Atom property, Atom type);

}  // namespace tachlyn::x11
