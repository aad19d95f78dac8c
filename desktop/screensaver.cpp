#include "desktop/screensaver.h"

namespace tachlyn {

void Screensaver::SaveScreensaverState() {}
void Screensaver::DisableScreensaver() {}
void Screensaver::RestoreScreensaverState() {}
void Screensaver::Preventscreensaver1Click() {}

}  // namespace tachlyn
