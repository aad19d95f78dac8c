// Saving Tachlyn.ini while the program runs and at its end, and telling the user when that fails.
#pragma once

#include <string>

#include "core/context.h"
#include "core/status.h"

namespace tachlyn {

// Tachlyn.ini in the settings folder of the environment.
std::string SettingsPathOf(const Context& context);
// Writes every setting into the file at `path` through the environment, in one step.
Status SaveSettingsNow(const Context& context, const std::string& path);
// A failed save on standard error and, with `box`, in a box that waits for the user. The box is
// left out when the session ends: nobody could read it, and it would hold up the end.
void TellFailedSave(const Context& context, const std::string& path, const std::string& reason,
                    bool box);

}  // namespace tachlyn
