// The X screen saver and the DPMS power-saving phases of the screen, switched off and back to
// the settings found when the adapter started.
#pragma once

#include <X11/Xlib.h>

namespace tachlyn::x11 {

class ScreenSaver {
 public:
  // Records the screen saver timeout and the DPMS timeouts as they are now.
  explicit ScreenSaver(Display* display);

  // Active while its timeout is not 0.
  [[nodiscard]] bool ScreensaverActive() const;
  void SetScreensaverActive(bool active);
  // DPMS standby and suspend; inactive where the server has no DPMS.
  [[nodiscard]] bool LowPowerActive() const;
  void SetLowPowerActive(bool active);
  // DPMS off.
  [[nodiscard]] bool PowerOffActive() const;
  void SetPowerOffActive(bool active);

 private:
  struct DpmsTimeouts {
    unsigned short standby = 0;
    unsigned short suspend = 0;
    unsigned short off = 0;
  };
  [[nodiscard]] DpmsTimeouts CurrentDpms() const;
  [[nodiscard]] bool DpmsEnabled() const;
  void SetDpms(DpmsTimeouts timeouts, bool enable);

  Display* display_;
  int start_timeout_ = 0;
  bool has_dpms_ = false;
  DpmsTimeouts start_dpms_;
};

}  // namespace tachlyn::x11
