// The Desktop adapter of the system the program runs on (X11 on Linux, Win32 on Windows).
#pragma once

#include <memory>

#include "core/desktop.h"

namespace tachlyn {

std::unique_ptr<Desktop> CreatePlatformDesktop();

}  // namespace tachlyn
