/*
 * Switches the X screen saver and the DPMS phases by writing their timeouts, where 0 means off.
 * Switching on writes back the timeout read in the constructor, or a default if that was 0. Each
 * setter first reads the current values and changes just its own, so the other settings survive.
 * Without a display or DPMS the setters concerned do nothing and the queries answer false.
 */
#include "desktop/x11/screen_saver.h"

#include <X11/extensions/dpms.h>

#include "desktop/x11/connection.h"

namespace tachlyn::x11 {
namespace {

// X's own defaults, used to switch on a feature that was off when the adapter started.
constexpr int kServerDefaultTimeout = -1;
constexpr unsigned short kDpmsDefaultSeconds = 600;

struct SaverSettings {
  int timeout = 0;
  int interval = 0;
  int prefer_blanking = 0;
  int allow_exposures = 0;
};

SaverSettings ReadSaver(Display* display) {
  SaverSettings s;
  XGetScreenSaver(display, &s.timeout, &s.interval, &s.prefer_blanking, &s.allow_exposures);
  return s;
}

// A start value of 0 would leave the phase off when it is switched on, so 600 takes its place; a
// start value of 900 is kept.
unsigned short OrDefault(unsigned short seconds) {
  return seconds != 0 ? seconds : kDpmsDefaultSeconds;
}

}  // namespace

ScreenSaver::ScreenSaver(Display* display) : display_(display) {
  if (display_ == nullptr) return;
  start_timeout_ = ReadSaver(display_).timeout;
  int event_base = 0;
  int error_base = 0;
  has_dpms_ =
      DPMSQueryExtension(display_, &event_base, &error_base) != 0 && DPMSCapable(display_) != 0;
  // CurrentDpms returns zeros until has_dpms_ is set, so this read must follow the query above.
  if (has_dpms_) start_dpms_ = CurrentDpms();
}

bool ScreenSaver::ScreensaverActive() const {
  return display_ != nullptr && ReadSaver(display_).timeout != 0;
}

void ScreenSaver::SetScreensaverActive(bool active) {
  if (display_ == nullptr) return;
  const ErrorTrap trap(display_);
  const SaverSettings now = ReadSaver(display_);
  // With a start timeout of 300, switching on writes 300; with 0 it writes -1, which makes the
  // server use its default.
  const int timeout = !active ? 0 : start_timeout_ != 0 ? start_timeout_ : kServerDefaultTimeout;
  XSetScreenSaver(display_, timeout, now.interval, now.prefer_blanking, now.allow_exposures);
}

bool ScreenSaver::LowPowerActive() const {
  // The server keeps its timeouts while DPMS is disabled, so nonzero values alone do not prove
  // that a phase is active.
  if (!DpmsEnabled()) return false;
  const DpmsTimeouts now = CurrentDpms();
  return now.standby != 0 || now.suspend != 0;
}

void ScreenSaver::SetLowPowerActive(bool active) {
  if (!has_dpms_) return;
  DpmsTimeouts timeouts = CurrentDpms();
  timeouts.standby = active ? OrDefault(start_dpms_.standby) : 0;
  timeouts.suspend = active ? OrDefault(start_dpms_.suspend) : 0;
  SetDpms(timeouts, active);
}

bool ScreenSaver::PowerOffActive() const { return DpmsEnabled() && CurrentDpms().off != 0; }

void ScreenSaver::SetPowerOffActive(bool active) {
  if (!has_dpms_) return;
  DpmsTimeouts timeouts = CurrentDpms();
  timeouts.off = active ? OrDefault(start_dpms_.off) : 0;
  SetDpms(timeouts, active);
}

ScreenSaver::DpmsTimeouts ScreenSaver::CurrentDpms() const {
  DpmsTimeouts t;
  if (has_dpms_) DPMSGetTimeouts(display_, &t.standby, &t.suspend, &t.off);
  return t;
}

bool ScreenSaver::DpmsEnabled() const {
  if (!has_dpms_) return false;
  CARD16 power_level = 0;
  BOOL enabled = False;
  return DPMSInfo(display_, &power_level, &enabled) != 0 && enabled != False;
}

void ScreenSaver::SetDpms(DpmsTimeouts timeouts, bool enable) {
  // The server refuses a later phase set to start before an earlier one (the user may have
  // changed the others meanwhile): that error is trapped and the timeouts stay as they were.
  const ErrorTrap trap(display_);
  DPMSSetTimeouts(display_, timeouts.standby, timeouts.suspend, timeouts.off);
  // Timeouts work only while DPMS is enabled. Switching one phase off does not disable DPMS,
  // because the other phases may still be in use.
  if (enable) DPMSEnable(display_);
}

}  // namespace tachlyn::x11
