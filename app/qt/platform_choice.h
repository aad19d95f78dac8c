// The display platform of the Qt application, chosen before it is made, and what is told when
// the window cannot dock there.
#pragma once

namespace tachlyn {

// In a Wayland session with XWayland, asks Qt for its X11 platform unless the user chose one
// (QT_QPA_PLATFORM or -platform). Must run before the QApplication is made.
void ChoosePlatformForSession(bool platform_argument);

// Tells on standard error, in both languages, when Qt runs on a platform where the strip cannot
// place itself. Runs once the QApplication is made.
void TellWhenTheStripCannotDock();

}  // namespace tachlyn
