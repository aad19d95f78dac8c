// The taskbar of a desktop whose panels are not windows of their own (GNOME, KDE Plasma and
// wlroots compositors under XWayland): the part of the screen the desktop keeps out of the work
// area it publishes to its programs.
#pragma once

#include <optional>

#include "core/desktop.h"

namespace tachlyn {

// The band between the screen's edge and the work area, on the first side the work area falls
// short of, in the order bottom, top, left, right; nothing when the work area is the whole
// screen or does not lie on it. `own_strip` is the dashboard's place where the dashboard itself
// reserves its rows of the screen: a work area that ends at its top edge is taken to end at its
// bottom edge, so the strip never takes itself for a taskbar.
std::optional<ScreenRect> TaskbarOutsideWorkArea(ScreenSize screen, ScreenRect work_area,
                                                 std::optional<ScreenRect> own_strip);

}  // namespace tachlyn
