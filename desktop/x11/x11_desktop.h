// The Desktop port on Xlib, for Linux (also under Wayland through XWayland).
#pragma once

#include <memory>

#include "core/desktop.h"

namespace tachlyn {

// Connects to the named X display (nullptr: $DISPLAY). Without a reachable display every
// operation does nothing and every question answers none.
std::unique_ptr<Desktop> CreateX11Desktop(const char* display_name);

// Whether an X server (XWayland in a Wayland session) answers on $DISPLAY.
bool XDisplayReachable();

}  // namespace tachlyn
