/*
 * Closes the window when F4 goes down with an Alt key held and the keyboard focus inside that
 * window. The constructor opens a second X connection, selects raw key events and ties the socket
 * to a QSocketNotifier; the Qt event loop then calls ReadEvents, which keeps alt_held current and
 * acts on F4. Without an X11 display or the XInput extension, keyboard_ and notifier_ stay null
 * and no key is watched.
 */
#include "dashboard/qt/close_key.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <set>

// Xlib's macros (None, Bool, Status) clash with Qt's names: it comes after Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace tachlyn {

// A connection of its own, apart from Qt's, that receives the raw key events of every keyboard.
struct CloseKeyWatch::Keyboard {
  Display* display = nullptr;
  int opcode = 0;
  std::array<KeyCode, 2> alt{};
  KeyCode f4 = 0;
  std::set<int> alt_held;  // the Alt keys down now

  ~Keyboard() {
    if (display != nullptr) XCloseDisplay(display);
  }

  // Whether the keyboard's focus is in the window or one of its descendants.
  [[nodiscard]] bool Focused(Window window) const {
    // The focus may lie in a child window, so the search climbs from it through its parents until
    // it meets the window or the root. None and PointerRoot are special values, not windows to
    // query.
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    while (focus != None && focus != PointerRoot && focus != root) {
      if (focus == window) return true;
      Window root_of = None;
      Window parent = None;
      Window* children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(display, focus, &root_of, &parent, &children, &count) == 0) return false;
      if (children != nullptr) XFree(children);
      focus = parent;
    }
    return false;
  }
};

CloseKeyWatch::CloseKeyWatch(QWidget& window) : window_(window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->display() == nullptr) return;
  auto keyboard = std::make_unique<Keyboard>();
  keyboard->display = XOpenDisplay(DisplayString(x11->display()));
  if (keyboard->display == nullptr) return;
  Display* display = keyboard->display;
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 0;
  if (!XQueryExtension(display, "XInputExtension", &keyboard->opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    return;
  }
  std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
  XISetMask(bits.data(), XI_RawKeyPress);
  XISetMask(bits.data(), XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
  // Raw events are delivered to root windows only, so they arrive whatever window has the focus,
  // and ReadEvents must check it.
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  keyboard->alt = {XKeysymToKeycode(display, XK_Alt_L), XKeysymToKeycode(display, XK_Alt_R)};
  keyboard->f4 = XKeysymToKeycode(display, XK_F4);
  XFlush(display);
  notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ReadEvents(); });
  keyboard_ = std::move(keyboard);
}

// Members go in reverse order of declaration: the notifier stops watching the socket before
// Keyboard closes it.
CloseKeyWatch::~CloseKeyWatch() = default;

void CloseKeyWatch::ReadEvents() {
  Display* display = keyboard_->display;
  // Drains the whole queue: Xlib may already have read events off the socket, and the notifier
  // would not fire again for those.
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    XGenericEventCookie& cookie = event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != keyboard_->opcode ||
        XGetEventData(display, &cookie) == 0) {
      continue;
    }
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    // Copied out because XFreeEventData releases the data that raw points to.
    const int key = raw->detail;
    const bool pressed = cookie.evtype == XI_RawKeyPress;
    XFreeEventData(display, &cookie);
    if (key == keyboard_->alt[0] || key == keyboard_->alt[1]) {
      if (pressed) {
        // A set, not a flag: with both Alt keys down, releasing one leaves the other held.
        keyboard_->alt_held.insert(key);
      } else {
        keyboard_->alt_held.erase(key);
      }
    } else if (pressed && key == keyboard_->f4 && !keyboard_->alt_held.empty() &&
               keyboard_->Focused(static_cast<Window>(window_.winId()))) {
      window_.close();
    }
  }
}

}  // namespace tachlyn
