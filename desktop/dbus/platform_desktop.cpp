/*
 * Builds the X11 desktop and gives it ownership of the D-Bus screensaver inhibitor.
 */
#include "desktop/platform_desktop.h"

#include "desktop/dbus/session_screensaver.h"
#include "desktop/x11/x11_desktop.h"

namespace tachlyn {

std::unique_ptr<Desktop> CreatePlatformDesktop() {
  return CreateX11Desktop(nullptr, std::make_unique<SessionScreenSaver>());
}

}  // namespace tachlyn
