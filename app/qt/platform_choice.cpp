/*
 * Settles the Qt platform in two steps around the making of the application: before it, the
 * environment and the argument decide whether Qt is told to use xcb; after it, the platform Qt
 * really loaded decides whether a warning is printed.
 */
#include "app/qt/platform_choice.h"

#include <QGuiApplication>
#include <iostream>
#include <string>

#include "app/display_platform.h"
#include "app/texts.h"
#include "desktop/x11/x11_desktop.h"

namespace tachlyn {

void ChoosePlatformForSession(bool platform_argument) {
  const std::string qt_platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  const std::string wayland_display = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  const std::string session_type = qEnvironmentVariable("XDG_SESSION_TYPE").toStdString();
  const DisplaySession session{qt_platform, platform_argument, wayland_display, session_type};
  if (ChooseDisplayPlatform(session, XDisplayReachable) == DisplayPlatform::X11) {
    // Any other choice leaves the variable untouched, so Qt selects by its own rules.
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

void TellWhenTheStripCannotDock() {
  if (!CannotDockOn(QGuiApplication::platformName().toStdString())) return;
  std::cerr << "tachlyn: " << CannotDockText.english << "\n"
            << "tachlyn: " << CannotDockText.german << "\n";
}

}  // namespace tachlyn
