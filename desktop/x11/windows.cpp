/*
 * Finds windows on the X server by title, process or type, measures and moves them by their outer
 * edges, and asks for their activation or closing. The searches share FindTopLevel, which tests
 * the windows listed by TopLevelWindows one by one. Frame extents link measuring and moving:
 * OuterRect adds them to the client area, MoveOuter takes them off the requested size. A window
 * can vanish between two calls, so the work on windows runs under an ErrorTrap; helpers without
 * one, such as WindowManagerSupports, rely on their caller's.
 */
#include "desktop/x11/windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>

namespace tachlyn::x11 {
namespace {

// EWMH source indication of a request that stands for a direct action of the user, as a pager's
// or a taskbar's does (a click on the dashboard).
constexpr long kSourceUser = 2;

// The gravity the window asks for in its size hints (north-west when it names none).
int WinGravity(Display* display, Window window) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) return NorthWestGravity;
  // A window can supply size hints without naming a gravity, so the flag decides whether
  // win_gravity counts.
  return (hints.flags & PWinGravity) != 0 ? hints.win_gravity : NorthWestGravity;
}

std::vector<Window> Children(Display* display, Window parent) {
  Window root = None;
  Window parent_of_parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &parent_of_parent, &children, &count) == 0) return {};
  // Xlib allocates the array and leaves the pointer null when there are no children; the owner
  // then frees nothing and the span is empty.
  const std::unique_ptr<Window, XFreeDeleter> owner(children);
  const std::span list(children, count);
  return {list.begin(), list.end()};
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  // IsViewable also requires every ancestor to be mapped. Input-only windows show nothing and are
  // left out.
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable && attributes.c_class == InputOutput;
}

void AddOnce(std::vector<Window>& windows, Window window) {
  if (std::ranges::find(windows, window) == windows.end()) windows.push_back(window);
}

std::optional<std::string> Title(const Connection& x, Window window) {
  // The UTF-8 name is preferred; a window without it is known by its older WM_NAME, in whatever
  // encoding that has.
  if (auto name =
          TextProperty(x.display(), window, x[AtomName::NetWmName], x[AtomName::Utf8String])) {
    return name;
  }
  return TextProperty(x.display(), window, XA_WM_NAME, AnyPropertyType);
}

bool IsDock(const Connection& x, Window window) {
  const auto types = LongsProperty(x.display(), window, x[AtomName::NetWmWindowType], XA_ATOM);
  return std::ranges::find(types, x[AtomName::NetWmWindowTypeDock]) != types.end();
}

bool OfProcess(const Connection& x, Window window, long pid) {
  const auto value = LongsProperty(x.display(), window, x[AtomName::NetWmPid], XA_CARDINAL);
  // A window that does not publish its process id yields an empty list and so matches no process.
  return value.size() == 1 && static_cast<long>(value[0]) == pid;
}

bool OfThisProcess(const Connection& x, Window window) {
  return OfProcess(x, window, static_cast<long>(getpid()));
}

// The predicate runs while the trap is alive. A window that vanishes during the search reads as
// having no properties, so it fails the test instead of ending the program.
template <typename Predicate>
std::optional<Window> FindTopLevel(const Connection& x, Predicate matches) {
  if (!x) return std::nullopt;
  const ErrorTrap trap(x.display());
  for (const Window window : TopLevelWindows(x)) {
    if (matches(window)) return window;
  }
  return std::nullopt;
}

struct Extents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

Extents FrameExtents(const Connection& x, Window window) {
  const auto values = LongsProperty(x.display(), window, x[AtomName::NetFrameExtents], XA_CARDINAL);
  // Without the property the frame counts as zero on all sides, and callers treat the client area
  // and its border as the whole window.
  if (values.size() < 4) return {};
  return {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
          static_cast<int>(values[3])};
}

// The destination receives the event, while `about` is the window it concerns; the two differ when
// the root is addressed on behalf of a client. The mask selects the receivers: with NoEventMask
// the event goes to the client that created the destination window.
void SendClientMessage(const Connection& x, Window destination, Window about, Atom type,
                       std::array<long, 5> data, long event_mask) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = x.display();
  event.xclient.window = about;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  std::ranges::copy(data, std::begin(event.xclient.data.l));
  XSendEvent(x.display(), destination, False, event_mask, &event);
}

// What a window manager listens to on the root for requests about its clients.
constexpr long kToWindowManager = SubstructureRedirectMask | SubstructureNotifyMask;

}  // namespace

// Needs an open connection and an active ErrorTrap, both of which FindTopLevel provides. Windows
// from the manager's client list come first and are not tested for being mapped, so a minimised
// one can still be found. The walk over the tree adds windows missing from that list, and also
// works when no manager publishes one.
std::vector<Window> TopLevelWindows(const Connection& x) {
  Display* display = x.display();
  std::vector<Window> windows;
  for (const unsigned long client :
       LongsProperty(display, x.root(), x[AtomName::NetClientList], XA_WINDOW)) {
    AddOnce(windows, client);
  }
  for (const Window child : Children(display, x.root())) {
    if (!IsMapped(display, child)) continue;
    AddOnce(windows, child);
    // A window manager may put a client inside a frame window of its own, which makes the client a
    // grandchild of the root.
    for (const Window grandchild : Children(display, child)) {
      if (IsMapped(display, grandchild)) AddOnce(windows, grandchild);
    }
  }
  return windows;
}

std::optional<Window> FindWindowTitled(const Connection& x, std::string_view title) {
  // The whole title must be equal; a window with no title at all does not match, even when an
  // empty one is sought.
  return FindTopLevel(x, [&](Window window) { return Title(x, window) == title; });
}

bool HasWindowOfProcess(const Connection& x, long pid) {
  return FindTopLevel(x, [&](Window window) { return OfProcess(x, window, pid); }).has_value();
}

std::optional<Window> FindDockWindow(const Connection& x) {
  // The dashboard's own windows are excluded, so it does not find itself when it is a dock too.
  return FindTopLevel(
      x, [&](Window window) { return IsDock(x, window) && !OfThisProcess(x, window); });
}

std::optional<Window> FindOwnStrutWindow(const Connection& x) {
  return FindTopLevel(x, [&](Window window) {
    return OfThisProcess(x, window) &&
           !LongsProperty(x.display(), window, x[AtomName::NetWmStrutPartial], XA_CARDINAL).empty();
  });
}

std::optional<ScreenRect> WorkArea(const Connection& x) {
  if (!x) return std::nullopt;
  const auto area = LongsProperty(x.display(), x.root(), x[AtomName::NetWorkarea], XA_CARDINAL);
  const auto current =
      LongsProperty(x.display(), x.root(), x[AtomName::NetCurrentDesktop], XA_CARDINAL);
  // One x, y, width, height per desktop; the current desktop's number is another client's word.
  const std::size_t desktop = current.size() == 1 ? current[0] : 0;
  // With 8 values there are 2 desktops: number 1 reads values 4 to 7 and number 2 is refused. An
  // absent work area gives 0 >= 0 and is refused as well.
  if (desktop >= area.size() / 4) return std::nullopt;
  const auto value = [&](std::size_t i) { return static_cast<int>(area[4 * desktop + i]); };
  // The property holds a size, the result holds edges: y 32 with height 1048 gives a bottom of
  // 1080.
  return ScreenRect{value(0), value(1), value(0) + value(2), value(1) + value(3)};
}

std::optional<ScreenRect> OuterRect(const Connection& x, Window window) {
  if (!x) return std::nullopt;
  ErrorTrap trap(x.display());
  XWindowAttributes attributes{};
  int inside_x = 0;
  int inside_y = 0;
  Window child = None;
  // The translated point is the client area's corner inside the border, which is why border and
  // frame are both subtracted below. Failed also waits for the server, so an error from either
  // request is known before the numbers are used.
  if (XGetWindowAttributes(x.display(), window, &attributes) == 0 ||
      XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &inside_x, &inside_y, &child) ==
          0 ||
      trap.Failed()) {
    return std::nullopt;
  }
  const Extents frame = FrameExtents(x, window);
  const int border = attributes.border_width;
  // A client area at x 105, 790 wide, with no border and frame sides of 5, gives a left edge of
  // 100 and a right edge of 105 + 790 + 5 = 900.
  return ScreenRect{inside_x - border - frame.left, inside_y - border - frame.top,
                    inside_x + attributes.width + border + frame.right,
                    inside_y + attributes.height + border + frame.bottom};
}

void MoveOuter(const Connection& x, Window window, int left, int top, int width, int height) {
  if (!x) return;
  const ErrorTrap trap(x.display());
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x.display(), window, &attributes) == 0) return;
  const Extents frame = FrameExtents(x, window);
  const int border = attributes.border_width;
  // The position names the outer corner: X takes it for a window's border, and a window
  // manager (ICCCM, north-west gravity) for its frame. A window of static gravity (as Qt sets
  // it) is placed by its client area instead, which lies inside the frame. The size is the
  // client's own.
  const int inner_width = width - (frame.left + frame.right) - 2 * border;
  const int inner_height = height - (frame.top + frame.bottom) - 2 * border;
  const bool static_gravity = WinGravity(x.display(), window) == StaticGravity;
  // For left 100, width 800, frame sides of 5 and no border, the client becomes 790 wide; static
  // gravity places it at 105, any other at 100.
  const int x_position = static_gravity ? left + frame.left : left;
  const int y_position = static_gravity ? top + frame.top : top;
  // X refuses a size of 0, and a negative one would turn into a huge unsigned number, so a request
  // smaller than the frame ends at 1.
  XMoveResizeWindow(x.display(), window, x_position, y_position,
                    static_cast<unsigned>(std::max(inner_width, 1)),
                    static_cast<unsigned>(std::max(inner_height, 1)));
}

// The caller must hold an ErrorTrap, since reading from a check window that is gone raises an X
// error.
bool WindowManagerSupports(const Connection& x, Atom feature) {
  Display* display = x.display();
  const Atom check = x[AtomName::NetSupportingWmCheck];
  const auto wm = LongsProperty(display, x.root(), check, XA_WINDOW);
  // A manager that has gone leaves its properties on the root; its check window is gone then.
  if (wm.empty() || LongsProperty(display, wm.front(), check, XA_WINDOW) != wm) return false;
  const auto supported = LongsProperty(display, x.root(), x[AtomName::NetSupported], XA_ATOM);
  return std::ranges::find(supported, feature) != supported.end();
}

void Activate(const Connection& x, Window window) {
  if (!x) return;
  const ErrorTrap trap(x.display());
  const Atom active = x[AtomName::NetActiveWindow];
  // A manager that prevents focus stealing refuses or delays a request without a real time.
  const auto now = static_cast<long>(x.ServerTime());
  // A manager that supports the request decides on stacking and focus itself. Otherwise the window
  // is raised and focused directly; X reports an error if it is not viewable, and the trap absorbs
  // it.
  if (WindowManagerSupports(x, active)) {
    SendClientMessage(x, x.root(), window, active, {kSourceUser, now, None, 0, 0},
                      kToWindowManager);
  } else {
    XRaiseWindow(x.display(), window);
    XSetInputFocus(x.display(), window, RevertToPointerRoot, static_cast<Time>(now));
  }
}

// Asks for a close and does not wait for the window to go. A window that takes neither route is
// left open.
void RequestClose(const Connection& x, Window window) {
  if (!x) return;
  const ErrorTrap trap(x.display());
  Atom* protocols = nullptr;
  int count = 0;
  bool takes_delete = false;
  // The list is absent for a window that declares no protocols; takes_delete then stays false and
  // the window manager is tried.
  if (XGetWMProtocols(x.display(), window, &protocols, &count) != 0) {
    const std::unique_ptr<Atom, XFreeDeleter> owner(protocols);
    const std::span list(protocols, static_cast<std::size_t>(count));
    takes_delete = std::ranges::find(list, x[AtomName::WmDeleteWindow]) != list.end();
  }
  // The window's own protocol comes first because it reaches the program directly and works
  // without a window manager.
  if (takes_delete) {
    SendClientMessage(x, window, window, x[AtomName::WmProtocols],
                      {static_cast<long>(x[AtomName::WmDeleteWindow]), CurrentTime, 0, 0, 0},
                      NoEventMask);
  } else if (WindowManagerSupports(x, x[AtomName::NetCloseWindow])) {
    // Here the time precedes the source indication, the reverse of the order in the activation
    // request.
    SendClientMessage(x, x.root(), window, x[AtomName::NetCloseWindow],
                      {CurrentTime, kSourceUser, 0, 0, 0}, kToWindowManager);
  }
}

}  // namespace tachlyn::x11
