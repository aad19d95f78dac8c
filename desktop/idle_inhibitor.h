// A desktop's own blanking of an idle screen, which a program may hold off while it runs (the
// session's org.freedesktop.ScreenSaver on Linux desktops, Wayland ones included).
#pragma once

namespace tachlyn {

class IdleInhibitor {
 public:
  virtual ~IdleInhibitor() = default;

  // Whether the desktop offers the service, that is, blanks the screen by itself when idle.
  [[nodiscard]] virtual bool Available() = 0;
  // Holds the blanking off until Release; a second Inhibit while it is held does nothing.
  virtual void Inhibit() = 0;
  // Lets the desktop blank the screen again; nothing when it is not held.
  virtual void Release() = 0;
};

}  // namespace tachlyn
