#include "desktop/x11/connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <span>

namespace tachlyn::x11 {
namespace {

// Errors seen by TrapError; the adapter runs on the main thread only.
int trapped_errors = 0;

int TrapError(Display* /*display*/, XErrorEvent* /*error*/) {
  ++trapped_errors;
  return 0;
}

using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

// Longer lists than this are not read: a client list or a type list never comes near it.
constexpr long kMaxLongs = 4096;

struct Property {
  XData data;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
};

Property ReadProperty(Display* display, Window window, Atom property, Atom type) {
  Property result;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, kMaxLongs, False, type, &result.type,
                         &result.format, &result.count, &bytes_after, &data) != Success) {
    return {};
  }
  result.data.reset(data);
  return result;
}

}  // namespace

Connection::Connection(const char* display_name) : display_(XOpenDisplay(display_name)) {
  if (display_ == nullptr) return;
  root_ = DefaultRootWindow(display_);
  // XInternAtoms takes the names as non-const char pointers but does not write through them.
  std::array<char*, kAtomNames.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = const_cast<char*>(kAtomNames[i]);
  XInternAtoms(display_, names.data(), static_cast<int>(names.size()), False, atoms_.data());
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  time_window_ = XCreateWindow(display_, root_, -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                               CopyFromParent, CWEventMask, &attributes);
}

Connection::~Connection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

Time Connection::ServerTime() const {
  // Appending nothing to a property is a change all the same: the server reports it with its
  // time.
  XChangeProperty(display_, time_window_, (*this)[AtomName::TimeStamp], XA_STRING, 8,
                  PropModeAppend, nullptr, 0);
  XEvent event{};
  XIfEvent(
      display_, &event,
      [](Display* /*display*/, XEvent* e, XPointer window) {
        return static_cast<Bool>(e->type == PropertyNotify &&
                                 e->xproperty.window == *reinterpret_cast<Window*>(window));
      },
      reinterpret_cast<XPointer>(const_cast<Window*>(&time_window_)));
  return event.xproperty.time;
}

void Connection::ProcessPendingEvents() const {
  while (XPending(display_) > 0) {
    XEvent event{};
    XNextEvent(display_, &event);
    if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
  }
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), errors_before_(trapped_errors) {
  XSync(display_, False);
  previous_ = XSetErrorHandler(TrapError);
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  return trapped_errors != errors_before_;
}

std::vector<unsigned long> LongsProperty(Display* display, Window window, Atom property,
                                         Atom type) {
  const Property p = ReadProperty(display, window, property, type);
  if (!p.data || p.type != type || p.format != 32) return {};
  // Xlib hands format-32 items over as longs, whatever the size of a long.
  const std::span values(reinterpret_cast<const unsigned long*>(p.data.get()), p.count);
  return {values.begin(), values.end()};
}

std::optional<std::string> TextProperty(Display* display, Window window, Atom property, Atom type) {
  const Property p = ReadProperty(display, window, property, type);
  if (!p.data || p.type == None || p.format != 8) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(p.data.get()), p.count);
}

}  // namespace tachlyn::x11
