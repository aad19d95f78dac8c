// The file Tachlyn.ini that holds the settings across restarts. The protocol setting
// ("InSim protocol" in [LFS]: auto, old or today) is written once it is not auto, or when the file
// already has the key; the section [Second screen] (On, Port, Address, Token) once the second
// screen has been switched on, or when the file already has one of its keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/replace_file.h"
#include "core/code_page.h"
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
// Its strings are read as UTF-8 or in the system's code page (TextFromFile).
bool LoadSettings(const std::string& path, Settings& settings,
                  const CodePage& code_page = Utf8CodePage());
// The same from the text of a settings file.
bool ReadSettings(std::string_view text, Settings& settings,
                  const CodePage& code_page = Utf8CodePage());

// The text of the settings file `old_text` with every setting written into it in the
// system's code page (TextForFile); every other line stays as it was.
std::string WriteSettings(std::string_view old_text, const Settings& settings,
                          bool lights_always_on, const CodePage& code_page = Utf8CodePage());

// Puts the whole new text of a file in place of the old one; ReplaceFileContents does it on the
// real file system.
using FileWriter =
    std::function<Status(const std::string& path, std::string_view text, FileReaders readers)>;

// Writes every setting in one pass; every other line of the file stays as it was. The file
// is replaced atomically (by `write`), so a failed save leaves the old file untouched; once the
// settings hold the second screen's token, the file is readable by its owner alone. The error
// names the file and the reason.
Status SaveSettings(const std::string& path, const Settings& settings, bool lights_always_on,
                    const CodePage& code_page = Utf8CodePage(),
                    const FileWriter& write = ReplaceFileContents);

}  // namespace tachlyn
