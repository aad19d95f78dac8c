// The shutdown: Quit1Click and FormCloseQuery run the first phase, tmAusschalten ends the
// 4000 ms pause, and FormClose runs the second phase. A termination signal is a close request; the
// end of the session runs both phases at once.
#include <utility>

#include "app/app.h"
#include "app/settings_save.h"
#include "app/texts.h"

namespace tachlyn {

void App::Quit1Click() {
  late_window_.Stop();
  headlight_relay_.ReleaseKey();
  context_.view().SetTimerEnabled(Timer::tmInsim, false);
  connection_.CloseOnQuit();
  context_.view().ProcessPendingEvents();
  // A second Quit within the pause leaves the running timer as it is.
  context_.view().SetTimerEnabled(Timer::tmAusschalten, true);
}

bool App::FormCloseQuery() {
  if (context_.state.QuitConfirmed) return true;
  // The shutdown must not run in the middle of the start-up (a box of it waits for the user):
  // FormCreate asks for the close at its end.
  if (starting_) {
    close_deferred_ = true;
    return false;
  }
  Quit1Click();
  return false;
}

App::AfterSignal App::TerminationSignal() {
  if (starting_) {
    start_cancelled_ = termination_signalled_ = true;
    return AfterSignal::CancelQuestions;
  }
  if (std::exchange(termination_signalled_, true)) {
    screensaver_.RestoreIfSwitchedOff();
    return AfterSignal::EndNow;
  }
  if (started_) {
    context_.view().RequestClose();
  } else {
    close_deferred_ = true;
  }
  return AfterSignal::Wait;
}

bool App::EndSession() {
  if (starting_) {
    close_deferred_ = true;
    return false;
  }
  session_ending_ = true;
  if (!context_.state.QuitConfirmed) {
    Quit1Click();
    // The pause is skipped: the process does not live long enough to wait for the simulator.
    context_.view().SetTimerEnabled(Timer::tmAusschalten, false);
    context_.state.QuitConfirmed = true;
  }
  return true;
}

std::string_view App::EndSessionReason() const {
  return SessionEndReasonText.For(context_.language());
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
  second_screen_.Stop();
  const std::string path = SettingsPathOf(context_);
  const Status saved = SaveSettingsNow(context_, path);
  screensaver_.RestoreScreensaverState();
  // A failed save has left the old file as it was and the program still ends, but the user learns
  // that the settings of this run are lost, and why; the screensaver is back before the box waits.
  if (!saved.ok()) TellFailedSave(context_, path, saved.error(), !session_ending_);
}

}  // namespace tachlyn
