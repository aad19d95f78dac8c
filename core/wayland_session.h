// Whether the program runs in a Wayland session, told by the session's environment.
#pragma once

#include <string_view>

namespace tachlyn {

// `wayland_display` is WAYLAND_DISPLAY, `session_type` XDG_SESSION_TYPE.
[[nodiscard]] constexpr bool IsWaylandSession(std::string_view wayland_display,
                                              std::string_view session_type) {
  return !wayland_display.empty() || session_type == "wayland";
}

}  // namespace tachlyn
