/*
 * Holds a snapshot of the screensaver and power-saving states and moves the desktop between that
 * snapshot and everything off. The save must come before the first disable, since a later one
 * would record the program's own changes as the user's state. A menu click ends in a disable or a
 * restore, and both update the flag that RestoreIfSwitchedOff consults.
 */
#include "desktop/screensaver.h"

namespace tachlyn {

void Screensaver::SaveScreensaverState() {
  Desktop& desktop = context_.ports.desktop;
  ScreensaverWasActive = desktop.ScreensaverActive();
  PowerOffWasActive = desktop.PowerOffActive();
  LowPowerWasActive = desktop.LowPowerActive();
}

void Screensaver::DisableScreensaver() {
  Desktop& desktop = context_.ports.desktop;
  desktop.SetScreensaverActive(false);
  desktop.SetLowPowerActive(false);
  desktop.SetPowerOffActive(false);
  desktop.KeepDisplayOn(true);
  switched_off_ = true;
}

void Screensaver::RestoreScreensaverState() {
  Desktop& desktop = context_.ports.desktop;
  if (ScreensaverWasActive) desktop.SetScreensaverActive(true);
  if (LowPowerWasActive) desktop.SetLowPowerActive(true);
  if (PowerOffWasActive) desktop.SetPowerOffActive(true);
  desktop.KeepDisplayOn(false);
  switched_off_ = false;
}

void Screensaver::RestoreIfSwitchedOff() {
  if (switched_off_) RestoreScreensaverState();
}

void Screensaver::Preventscreensaver1Click() {
  MenuTicks& ticks = context_.ticks;
  bool& prevent = context_.state.settings.PreventScreensaver;
  // The tick as it stands before the click decides the direction; tick, setting and screen state
  // then change together.
  if (ticks.IsTicked(MenuItem::Preventscreensaver1)) {
    ticks.Untick(MenuItem::Preventscreensaver1);
    prevent = false;
    RestoreScreensaverState();
  } else {
    ticks.Tick(MenuItem::Preventscreensaver1);
    prevent = true;
    DisableScreensaver();
  }
}

}  // namespace tachlyn
