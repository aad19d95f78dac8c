// The simulator's main window as the desktop adapters look it up and as the stand-in LFS.exe
// captions its own.
#pragma once

namespace tachlyn::sim {

// The exact caption of the simulator's main window; a terminated literal for the Win32 API.
inline constexpr char kWindowCaption[] = "Live for Speed";

}  // namespace tachlyn::sim
