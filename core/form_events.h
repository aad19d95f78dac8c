// The events of the window Form1 that the program logic handles: timers, menu clicks, the light
// switch, the hotkey input and the close requests. The window of each platform forwards its
// events through this interface, so that it never depends on what composes the program.
#pragma once

#include <string_view>

#include "core/components.h"

namespace tachlyn {

class FormEvents {
 public:
  virtual ~FormEvents() = default;

  virtual void OnTimer(Timer timer) = 0;
  virtual void OnMenuClick(MenuItem item) = 0;
  virtual void imgDSClick() = 0;
  // A character typed into Edit1; answers whether the box takes it.
  virtual bool Edit1KeyPress(char32_t typed) = 0;
  virtual void Edit1Change() = 0;
  // The screen the window is on, or that screen's scale (its DPI), changed.
  virtual void ScreenScaleChanged() = 0;
  // Any request to close the window; answers whether it may close.
  virtual bool FormCloseQuery() = 0;
  // The window is about to close.
  virtual void FormClose() = 0;
  // The user's session ends (a log-off or shutdown) and the process has only a few seconds left:
  // the first phase of the shutdown runs now, without the pause. Answers whether the window is to
  // close at once, which runs the second phase; during the start-up there is nothing to close yet.
  virtual bool EndSession() = 0;
  // Why the program holds up the end of the session while it closes, in the user's language.
  [[nodiscard]] virtual std::string_view EndSessionReason() const = 0;
};

}  // namespace tachlyn
