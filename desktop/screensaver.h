// Switches the screensaver and the screen's two power-saving phases off while
// "Prevent screensaver" is ticked, and puts back what was active at start.
#pragma once

#include "core/context.h"

namespace tachlyn {

class Screensaver {
 public:
  explicit Screensaver(Context& context) : context_(context) {}

  // Records once, at start, which of the three features are active.
  void SaveScreensaverState();
  // Switches all three off; also called at start when PreventScreensaver is set, after the
  // state was recorded and the menu item ticked.
  void DisableScreensaver();
  // Switches on again those that were active at start; never switches one off.
  void RestoreScreensaverState();
  void Preventscreensaver1Click();

 private:
  Context& context_;
  bool ScreensaverWasActive = false;
  bool LowPowerWasActive = false;
  bool PowerOffWasActive = false;
};

}  // namespace tachlyn
