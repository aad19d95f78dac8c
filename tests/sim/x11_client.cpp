/*
 * Finds a window by walking the X window tree depth first from the root, and posts events to it
 * with XSendEvent instead of going through real input. One display connection, opened in the
 * constructor and closed in the destructor, serves every call. The search and send methods use it
 * unchecked, so Connected() has to be true before any of them is called.
 */
#include "sim/x11_client.h"

#include <X11/Xlib.h>

namespace tachlyn::testing {

X11Client::X11Client() : display_(XOpenDisplay(nullptr)) {}

X11Client::~X11Client() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::optional<unsigned long> X11Client::FindByCaption(std::string_view caption) {
  return FindBelow(DefaultRootWindow(display_), caption);
}

std::optional<unsigned long> X11Client::FindBelow(unsigned long parent, std::string_view caption) {
  Window root_return = 0;
  Window parent_return = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, parent, &root_return, &parent_return, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<unsigned long> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
      if (caption == name) found = children[i];
      XFree(name);
    }
    // A window's own caption is tested before its subtree. The descent is needed because a window
    // manager may put a client window inside a frame of its own.
    if (!found) found = FindBelow(children[i], caption);
  }
  if (children != nullptr) XFree(children);
  return found;
}

void X11Client::SendKey(unsigned long window, char character) {
  const char name[] = {character, '\0'};
  XKeyEvent event{};
  event.display = display_;
  event.window = window;
  event.root = DefaultRootWindow(display_);
  event.same_screen = True;
  event.keycode = XKeysymToKeycode(display_, XStringToKeysym(name));
  for (const int type : {KeyPress, KeyRelease}) {
    event.type = type;
    XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&event));
  }
  // Xlib buffers requests and nothing here waits for a reply, so without the flush both events
  // could stay in the client.
  XFlush(display_);
}

void X11Client::SendCloseRequest(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace tachlyn::testing
