// Where Tachlyn.ini is kept. A portable copy keeps it beside its executable, as it always did;
// the installed program, whose folder (e.g. /usr/bin, C:\Program Files\Tachlyn) is no place to
// write, keeps it in the user's configuration folder.
#pragma once

#include <string>
#include <string_view>

namespace tachlyn {

struct SettingsPlaceFacts {
  // The running executable's folder, ending in the path separator.
  std::string_view executable_folder;
  // The folder the installed program runs from; empty where every copy is portable (Windows).
  std::string_view installed_bin_folder;
  // Whether a Tachlyn.ini is already beside the executable.
  bool file_beside_executable = false;
  // $XDG_CONFIG_HOME, empty when unset.
  std::string_view xdg_config_home;
  // The user's home folder.
  std::string_view home;
};

// The folder that holds Tachlyn.ini, ending in the path separator. The executable's folder when
// a Tachlyn.ini is already there or when the executable does not run from the installed program
// folder; otherwise "tachlyn" in $XDG_CONFIG_HOME, or in ~/.config when that is unset or not an
// absolute path.
std::string ChooseSettingsFolder(const SettingsPlaceFacts& facts);

// The same on Windows, where any folder may hold the program: what counts is whether the user
// may write to it.
struct WindowsSettingsPlaceFacts {
  // The running executable's folder, ending in the path separator.
  std::string_view executable_folder;
  // Whether a Tachlyn.ini is already beside the executable.
  bool file_beside_executable = false;
  // Whether the user may create files in the executable's folder.
  bool executable_folder_writable = false;
  // The user's roaming application data folder (%APPDATA%); empty when the system has none.
  std::string_view app_data;
};

// The executable's folder when a Tachlyn.ini is already there (a portable copy keeps its
// settings, even on a stick that is read-only now) or when the user may write there; otherwise
// "Tachlyn" in the application data folder. The executable's folder too when there is no
// application data folder, so that the save names the folder it failed in.
std::string ChooseWindowsSettingsFolder(const WindowsSettingsPlaceFacts& facts);

}  // namespace tachlyn
