// The shutdown: Quit1Click and FormCloseQuery run the first phase, tmAusschalten ends the
// 4000 ms pause, and FormClose runs the second phase. A termination signal is a close request.
#include <utility>

#include "app/app.h"
#include "app/settings_file.h"
#include "app/texts.h"

namespace tachlyn {
namespace {

void TellFailedSave(const Context& context, const std::string& path, const std::string& reason) {
  const std::string text(SaveFailedText.For(context.language()));
  context.ports.environment.WriteStandardError("tachlyn: " + text + " " + path + " (" + reason +
                                               ")");
  context.ports.dialogs.Inform(text + "\n" + path + "\n" + reason, Buttons::Ok);
}

}  // namespace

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

bool App::TerminationSignal() {
  if (std::exchange(termination_signalled_, true)) {
    screensaver_.RestoreIfSwitchedOff();
    return true;
  }
  // The shutdown must not run in the middle of the start-up; FormCreate asks for it at its end.
  if (started_) context_.view().RequestClose();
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
  Environment& environment = context_.ports.environment;
  const std::string path = SettingsFilePath(environment.SettingsFolder());
  const Status saved = SaveSettings(path, context_.state.settings, context_.state.ImageDsTag == 1,
                                    [&environment](const std::string& file, std::string_view text) {
                                      return environment.SaveFile(file, text);
                                    });
  screensaver_.RestoreScreensaverState();
  // A failed save has left the old file as it was and the program still ends, but the user learns
  // that the settings of this run are lost, and why; the screensaver is back before the box waits.
  if (!saved.ok()) TellFailedSave(context_, path, saved.error);
}

}  // namespace tachlyn
