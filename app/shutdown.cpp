// The shutdown: Quit1Click and FormCloseQuery run the first phase, tmAusschalten ends the
// 4000 ms pause, and FormClose runs the second phase.
#include "app/app.h"
#include "app/settings_file.h"

namespace tachlyn {

void App::Quit1Click() {
  headlight_relay_.ReleaseKey();
  context_.view().SetTimerEnabled(Timer::tmInsim, false);
  connection_.CloseOnQuit();
  context_.view().ProcessPendingEvents();
  // A second Quit within the pause leaves the running timer as it is.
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
  if (context_.state.settings.QuitLfsWithDisplay) {
    Desktop& desktop = context_.ports.desktop;
    if (const auto window = desktop.FindSimulatorWindow()) desktop.SendCloseRequest(*window);
  }
  // A save that fails has left the old file as it was; the program still has to end, and there
  // is no one left to tell, so the outcome is not examined.
  static_cast<void>(SaveSettings(SettingsFilePath(context_.ports.environment.ExecutableFolder()),
                                 context_.state.settings, context_.state.ImageDsTag == 1));
  screensaver_.RestoreScreensaverState();
}

}  // namespace tachlyn
