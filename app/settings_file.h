// The file Tachlyn.ini that holds the settings across restarts. The protocol setting
// ("InSim protocol" in [LFS]: auto, old or today) is written once it is not auto, or when the file
// already has the key; the section [Second screen] (On, Port, Address, Token) once the second
// screen has been switched on, or when the file already has one of its keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/replace_file.h"
#include "app/settings_encoding.h"
#include "core/settings.h"
#include "core/status.h"

namespace tachlyn {

inline constexpr std::string_view kSettingsFileName = "Tachlyn.ini";

// The settings file in its folder (which ends in the path separator).
inline std::string SettingsFilePath(std::string_view settings_folder) {
  return std::string(settings_folder) + std::string(kSettingsFileName);
}

// Reads every setting from the file at `path` into `settings`; a missing file, section or key,
// or a value that cannot be read as its type, gives the default. Returns LightsAlwaysOn, which
// takes effect later in the start-up.
bool LoadSettings(const std::string& path, Settings& settings);
// The same from the text of a settings file; its strings become UTF-8 (TextFromFile).
bool ReadSettings(std::string_view text, Settings& settings);

// The text of the settings file `old_text` with every setting written into it in the
// file's encoding; every other line stays as it was.
std::string WriteSettings(std::string_view old_text, const Settings& settings,
                          bool lights_always_on, FileEncoding encoding = kSystemFileEncoding);

// Puts the whole new text of a file in place of the old one; ReplaceFileContents does it on the
// real file system.
using FileWriter = std::function<Status(const std::string& path, std::string_view text)>;

// Writes every setting in one pass; every other line of the file stays as it was. The file
// is replaced atomically (by `write`), so a failed save leaves the old file untouched. The error
// names the file and the reason.
Status SaveSettings(const std::string& path, const Settings& settings, bool lights_always_on,
                    const FileWriter& write = ReplaceFileContents);

}  // namespace tachlyn
