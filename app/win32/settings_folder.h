// The facts of this machine that decide where the Windows program keeps Tachlyn.ini (the rule is
// in app/settings_place.h).
#pragma once

#include <string>
#include <string_view>

namespace tachlyn {

// Whether the user may create a file in `folder` (UTF-8, ending in the path separator). Tried by
// creating one, which is what counts: the folder's rights, the user's token with its elevation,
// a read-only medium and the virtualisation that the manifest turns off all play a part.
[[nodiscard]] bool FolderWritable(std::string_view folder);

// The user's roaming application data folder (%APPDATA%) in UTF-8; empty when there is none.
[[nodiscard]] std::string RoamingAppData();

}  // namespace tachlyn
