/*
 * Picks X11 or the toolkit's own choice from the session's variables and the -platform flag, and
 * tells which platforms cannot dock.
 */
#include "app/display_platform.h"

#include "core/wayland_session.h"

namespace tachlyn {

DisplayPlatform ChooseDisplayPlatform(const DisplaySession& session,
                                      bool (*x_display_reachable)()) {
  const bool chosen = !session.qt_platform.empty() || session.platform_argument;
  const bool wayland = IsWaylandSession(session.wayland_display, session.session_type);
  return !chosen && wayland && x_display_reachable() ? DisplayPlatform::X11
                                                     : DisplayPlatform::ToolkitsChoice;
}

// Tests the prefix, so "wayland-egl" counts as well as "wayland".
bool CannotDockOn(std::string_view platform_name) { return platform_name.starts_with("wayland"); }

}  // namespace tachlyn
