// Switches the screensaver and the screen's two power-saving phases off and keeps the display on
// while "Prevent screensaver" is ticked, and puts back what was active at start.
#pragma once

#include "core/context.h"

namespace tachlyn {

class Screensaver {
 public:
  explicit Screensaver(Context& context) : context_(context) {}

  // Records once, at start, which of the three features are active.
  void SaveScreensaverState();
  // Switches all three off and asks for the display to stay on; also called at start when
  // PreventScreensaver is set, after the state was recorded and the menu item ticked.
  void DisableScreensaver();
  // Switches on again those that were active at start, never switching one off, and lets the
  // display turn off again.
  void RestoreScreensaverState();
  // For an end of the program without the shutdown sequence: restores the state only when the
  // program has switched the features off and not put them back since; otherwise the screensaver
  // is left as the user has it.
  void RestoreIfSwitchedOff();
  void Preventscreensaver1Click();

 private:
  Context& context_;
  bool ScreensaverWasActive = false;
  bool LowPowerWasActive = false;
  bool PowerOffWasActive = false;
  bool switched_off_ = false;  // DisableScreensaver ran and no restore followed
};

}  // namespace tachlyn
