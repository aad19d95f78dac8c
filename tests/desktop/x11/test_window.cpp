/*
 * Implements the X11 connection and the top-level windows that tests use in place of other
 * programs' windows. A window sets all its properties before it is mapped, then its constructor
 * waits until the server has mapped it and a window manager, if present, has framed it. Tests can
 * therefore measure or stack it straight after construction. The windows share their display's
 * connection and event queue, so the display must outlive them.
 */
#include "test_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace tachlyn::testing {
namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 5s;

}  // namespace

TestDisplay::TestDisplay(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
  // The destructor does not run after this throw, so XCloseDisplay never gets a null display.
  if (display_ == nullptr) throw std::runtime_error("cannot open " + name);
}

TestDisplay::~TestDisplay() { XCloseDisplay(display_); }

// Events that do not match, including those for other windows, are removed from the queue and
// lost. Wait for events in the order they are expected.
std::optional<XEvent> TestDisplay::WaitForEvent(Window window,
                                                const std::function<bool(const XEvent&)>& matches) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display_) > 0) {
      XEvent event{};
      XNextEvent(display_, &event);
      if (event.xany.window == window && matches(event)) return event;
    }
    // XPending has already flushed the requests and emptied the queue, so it is right to sleep on
    // the socket here. The 20 ms limit lets the loop check its deadline again.
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, 20);
  }
  return std::nullopt;
}

bool TestDisplay::HasWindowManager() const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display_, root(), Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW,
                     &type, &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  // A missing property or one of another type returns no items, so the count alone answers the
  // question.
  return count == 1;
}

int TestDisplay::StackingIndex(const TestWindow& window) const {
  Window top_level = window.id();
  // Climbs to the ancestor directly below the root, since only the root's children share one
  // stacking order. XQueryTree writes the next parent into the loop variable: for a framed window
  // the first pass makes the frame the top level and finds the root.
  for (Window parent = window.Parent(); parent != root() && parent != None;) {
    top_level = parent;
    Window root_window = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display_, top_level, &root_window, &parent, &children, &count);
    if (children != nullptr) XFree(children);
  }
  Window root_window = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  // XQueryTree lists children from bottom to top, so a larger index is nearer the top; -1 means
  // the window was not among them.
  XQueryTree(display_, root(), &root_window, &parent, &children, &count);
  int index = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == top_level) index = static_cast<int>(i);
  }
  if (children != nullptr) XFree(children);
  return index;
}

TestWindow::TestWindow(TestDisplay& display, const Options& options) : display_(display) {
  Display* d = display.get();
  const ScreenRect& r = options.place;
  XSetWindowAttributes attributes{};
  // StructureNotifyMask delivers the MapNotify awaited below; the key masks let tests observe key
  // messages.
  attributes.event_mask = KeyPressMask | KeyReleaseMask | StructureNotifyMask;
  window_ = XCreateWindow(d, display.root(), r.left, r.top, static_cast<unsigned>(r.right - r.left),
                          static_cast<unsigned>(r.bottom - r.top), 0, CopyFromParent, InputOutput,
                          CopyFromParent, CWEventMask, &attributes);

  XStoreName(d, window_, options.title.c_str());
  XChangeProperty(d, window_, display.Intern("_NET_WM_NAME"), display.Intern("UTF8_STRING"), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(options.title.data()),
                  static_cast<int>(options.title.size()));
  // Placed where the test asks, not where the window manager would put a new window.
  XSizeHints hints{};
  hints.flags = USPosition | USSize | PWinGravity;
  hints.win_gravity = options.gravity;
  XSetWMNormalHints(d, window_, &hints);
  if (options.dock) {
    const Atom dock = display.Intern("_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(d, window_, display.Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
  }
  if (!options.strut.empty()) {
    XChangeProperty(d, window_, display.Intern("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(options.strut.data()),
                    static_cast<int>(options.strut.size()));
  }
  if (options.of_this_process) {
    // Xlib reads format 32 data as an array of long, even where long has 64 bits, so a plain pid_t
    // would be too small.
    const long pid = getpid();
    XChangeProperty(d, window_, display.Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
  }
  if (options.takes_delete) {
    Atom delete_window = display.Intern("WM_DELETE_WINDOW");
    XSetWMProtocols(d, window_, &delete_window, 1);
  }
  // Mapped only now, so that a window manager finds the type, strut and hints when it first
  // handles the window.
  XMapWindow(d, window_);
  if (!display.WaitForEvent(window_, [](const XEvent& e) { return e.type == MapNotify; })) {
    throw std::runtime_error("test window not mapped");
  }
  // A window manager takes the window over once it has put it into its frame.
  if (display.HasWindowManager() && !Eventually([&] { return Parent() != display.root(); })) {
    throw std::runtime_error("test window not managed");
  }
}

Window TestWindow::Parent() const {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display_.get(), window_, &root, &parent, &children, &count);
  // XQueryTree allocates the child list even though only the parent is wanted.
  if (children != nullptr) XFree(children);
  return parent;
}

TestWindow::~TestWindow() {
  XDestroyWindow(display_.get(), window_);
  // Waits until the server has destroyed the window, so that other connections no longer find it
  // afterwards.
  XSync(display_.get(), False);
}

ScreenRect TestWindow::OuterRect() const {
  Display* d = display_.get();
  XSync(d, False);
  XWindowAttributes attributes{};
  XGetWindowAttributes(d, window_, &attributes);
  int x = 0;
  int y = 0;
  Window child = None;
  // The window's own x and y are relative to its parent, which may be a frame, so the origin is
  // translated to root coordinates.
  XTranslateCoordinates(d, window_, display_.root(), 0, 0, &x, &y, &child);

  long extents[4] = {0, 0, 0, 0};  // left, right, top, bottom
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, window_, display_.Intern("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL,
                     &type, &format, &count, &after, &data);
  if (data != nullptr) {
    // Without a complete property the extents stay 0 and the result is the client area itself.
    if (count == 4) {
      for (int i = 0; i < 4; ++i)
        extents[i] = reinterpret_cast<const long*>(data)[i];
    }
    XFree(data);
  }
  // A 1278 by 902 client at (1, 21) with extents 1, 1, 21, 1 gives {0, 0, 1280, 924}.
  return {x - static_cast<int>(extents[0]), y - static_cast<int>(extents[2]),
          x + attributes.width + static_cast<int>(extents[1]),
          y + attributes.height + static_cast<int>(extents[3])};
}

}  // namespace tachlyn::testing
