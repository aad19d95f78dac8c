// The Desktop port on Xlib, for Linux (also under Wayland through XWayland).
#pragma once

#include <memory>

#include "core/desktop.h"
#include "desktop/idle_inhibitor.h"

namespace tachlyn {

// Connects to the named X display (nullptr: $DISPLAY). Without a reachable display every
// operation does nothing and every question answers none. The screensaver is the X server's and,
// where the desktop offers one, the `idle_inhibitor`'s.
std::unique_ptr<Desktop> CreateX11Desktop(const char* display_name,
                                          std::unique_ptr<IdleInhibitor> idle_inhibitor = nullptr);

// Whether an X server (XWayland in a Wayland session) answers on $DISPLAY.
bool XDisplayReachable();

}  // namespace tachlyn
