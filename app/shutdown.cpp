// The shutdown: Quit1Click and FormCloseQuery run the first phase, tmAusschalten ends the
// 4000 ms pause, and FormClose runs the second phase.
#include "app/app.h"

namespace tachlyn {

void App::Quit1Click() {
  headlight_relay_.ReleaseKey();
  context_.view().SetTimerEnabled(Timer::tmInsim, false);
  connection_.CloseOnQuit();
  context_.view().ProcessPendingEvents();
  context_.view().SetTimerEnabled(Timer::tmAusschalten, true);
}

bool App::FormCloseQuery() {
  if (context_.state.QuitConfirmed) return true;
  Quit1Click();
  return false;
}

void App::tmAusschaltenTimer() {
  context_.state.QuitConfirmed = true;
  context_.view().RequestClose();
}

void App::FormClose() {
  connection_.CloseOnWindowClose();
  screensaver_.RestoreScreensaverState();
}

}  // namespace tachlyn
