#include "dashboard/qt/dock_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>

// Xlib's macros (None, Bool, Status) clash with Qt's names: it comes after Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tachlyn {
namespace {

Display* XDisplay() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

void SetLongs(Display* display, const QWidget& window, const char* property, Atom type,
              const long* values, int count) {
  XChangeProperty(display, static_cast<Window>(window.winId()),
                  XInternAtom(display, property, False), type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
  XFlush(display);
}

}  // namespace

void DeclareDock(QWidget& window) {
  // A plain window is pushed above its own reserved rows by mutter and stacked under the
  // simulator once that has the keyboard, by X11 window managers and Wayland compositors alike;
  // a dock stays at the bottom and above it on every desktop. A manager that then refuses to
  // close a dock with Alt+F4 leaves the key to the window (Form1Window).
  Display* display = XDisplay();
  if (display == nullptr) return;
  const long dock = static_cast<long>(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False));
  SetLongs(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM, &dock, 1);
}

void ReserveRowsBelow(QWidget& window, const QRect& place) {
  Display* display = XDisplay();
  if (display == nullptr) return;
  const int screen_height = DisplayHeight(display, DefaultScreen(display));
  // left, right, top, bottom, then the start and end of each: only the bottom is reserved.
  std::array<long, 12> strut{};
  strut[3] = screen_height - place.top();
  strut[10] = place.left();
  strut[11] = place.left() + place.width() - 1;
  SetLongs(display, window, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL, strut.data(),
           static_cast<int>(strut.size()));
}

}  // namespace tachlyn
