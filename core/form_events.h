// The events of the window Form1 that the program logic handles: timers, menu clicks, the light
// switch, the hotkey input and the close requests. The window of each platform forwards its
// events through this interface, so that it never depends on what composes the program.
#pragma once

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
  // Any request to close the window; answers whether it may close.
  virtual bool FormCloseQuery() = 0;
  // The window is about to close.
  virtual void FormClose() = 0;
};

}  // namespace tachlyn
