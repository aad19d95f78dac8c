// Which display platform the window toolkit is started on. A Wayland window cannot place itself
// nor another program's window, so in a Wayland session the program runs as an X11 window
// through XWayland where it can, unless the user chose a platform.
#pragma once

#include <string_view>

namespace tachlyn {

struct DisplaySession {
  std::string_view qt_platform;      // QT_QPA_PLATFORM
  bool platform_argument = false;    // -platform NAME on the command line
  std::string_view wayland_display;  // WAYLAND_DISPLAY
  std::string_view session_type;     // XDG_SESSION_TYPE
};

enum class DisplayPlatform { ToolkitsChoice, X11 };

// `x_display_reachable` tells whether an X server (XWayland) answers on DISPLAY; it is asked
// only in a Wayland session where the user chose no platform.
[[nodiscard]] DisplayPlatform ChooseDisplayPlatform(const DisplaySession& session,
                                                    bool (*x_display_reachable)());

// Whether the toolkit's platform (Qt's platform name) makes a window that cannot place itself.
[[nodiscard]] bool CannotDockOn(std::string_view platform_name);

}  // namespace tachlyn
