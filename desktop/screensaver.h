// Switches the screensaver and the screen's two power-saving phases off while
// "Prevent screensaver" is ticked, and puts back what was active at start.
#pragma once

#include "app/context.h"

namespace tachlyn {

class Screensaver {
 public:
  explicit Screensaver(Context& context) : context_(context) {}

  void SaveScreensaverState();
  void DisableScreensaver();
  void RestoreScreensaverState();
  void Preventscreensaver1Click();

 private:
  Context& context_;
};

}  // namespace tachlyn
