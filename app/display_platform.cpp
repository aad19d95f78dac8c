#include "app/display_platform.h"

namespace tachlyn {

DisplayPlatform ChooseDisplayPlatform(const DisplaySession& session,
                                      bool (*x_display_reachable)()) {
  const bool chosen = !session.qt_platform.empty() || session.platform_argument;
  const bool wayland = !session.wayland_display.empty() || session.session_type == "wayland";
  return !chosen && wayland && x_display_reachable() ? DisplayPlatform::X11
                                                     : DisplayPlatform::ToolkitsChoice;
}

bool CannotDockOn(std::string_view platform_name) { return platform_name.starts_with("wayland"); }

}  // namespace tachlyn
