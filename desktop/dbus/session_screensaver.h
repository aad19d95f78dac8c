// The inhibition of the desktop's screensaver over D-Bus: org.freedesktop.ScreenSaver on the
// session bus, which GNOME, KDE Plasma and others implement. The desktop ties the inhibition to
// the program's bus connection, so it ends with the program however the program ends.
#pragma once

#include <QDBusConnection>
#include <optional>

#include "desktop/idle_inhibitor.h"

namespace tachlyn {

class SessionScreenSaver final : public IdleInhibitor {
 public:
  SessionScreenSaver();
  ~SessionScreenSaver() override;
  SessionScreenSaver(const SessionScreenSaver&) = delete;
  SessionScreenSaver& operator=(const SessionScreenSaver&) = delete;

  bool Available() override;
  void Inhibit() override;
  void Release() override;

 private:
  QDBusConnection bus_;
  std::optional<unsigned> cookie_;  // the inhibition held
};

}  // namespace tachlyn
