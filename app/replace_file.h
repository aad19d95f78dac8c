// Replacing the whole content of a file in one step, as the settings file is saved.
#pragma once

#include <string>
#include <string_view>

#include "core/ports.h"
#include "core/status.h"

namespace tachlyn {

// Writes `text` as the new content of the file at `path`: first into a temporary file beside it
// (its name with ".tmp" added), which then takes the file's place in one step, so that a failure
// at any point leaves the old file as it was. A symbolic link at `path` stays a link: the file at
// the end of its chain is the one replaced. The new content keeps the old file's permissions. A
// file the program may not write is not replaced, even where its folder would allow it. With
// `readers` OwnerOnly the new content is readable and writable by the owner alone (where the
// system has such permissions). The error names the file that failed and the reason.
Status ReplaceFileContents(const std::string& path, std::string_view text, FileReaders readers);

}  // namespace tachlyn
