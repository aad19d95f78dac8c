/*
 * Picks the folder for the settings file from facts the caller has gathered, without looking at
 * the disk or the environment itself. Both choosers prefer the executable's folder and return it
 * as given; otherwise they build a folder path that ends in a separator, ready for a file name to
 * be added. Neither creates the folder.
 */
#include "app/settings_place.h"

namespace tachlyn {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kProgramFolder = "tachlyn";
constexpr std::string_view kWindowsProgramFolder = "Tachlyn";
constexpr std::string_view kDefaultConfigFolder = ".config";

// The folder without the separators it may end in, so that /usr/bin and /usr/bin/ are one.
std::string_view WithoutTrailingSeparators(std::string_view folder) {
  // A folder of separators alone, such as "/", becomes empty; Joined then still gives "/name".
  const std::size_t last = folder.find_last_not_of(kSeparators);
  return last == std::string_view::npos ? std::string_view{} : folder.substr(0, last + 1);
}

bool RunsFromInstalledFolder(const SettingsPlaceFacts& facts) {
  const std::string_view installed = WithoutTrailingSeparators(facts.installed_bin_folder);
  // An empty installed folder matches nothing, so such a copy counts as portable.
  return !installed.empty() && WithoutTrailingSeparators(facts.executable_folder) == installed;
}

std::string Joined(std::string_view folder, std::string_view name) {
  return std::string(WithoutTrailingSeparators(folder)) + '/' + std::string(name);
}

}  // namespace

std::string ChooseSettingsFolder(const SettingsPlaceFacts& facts) {
  if (facts.file_beside_executable || !RunsFromInstalledFolder(facts)) {
    return std::string(facts.executable_folder);
  }
  // A relative $XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
  const std::string config = facts.xdg_config_home.starts_with('/')
                                 ? std::string(facts.xdg_config_home)
                                 : Joined(facts.home, kDefaultConfigFolder);
  // With the home folder /home/user and no usable $XDG_CONFIG_HOME this gives
  // /home/user/.config/tachlyn/.
  return Joined(config, kProgramFolder) + '/';
}

std::string ChooseWindowsSettingsFolder(const WindowsSettingsPlaceFacts& facts) {
  if (facts.file_beside_executable || facts.executable_folder_writable ||
      WithoutTrailingSeparators(facts.app_data).empty()) {
    return std::string(facts.executable_folder);
  }
  return std::string(WithoutTrailingSeparators(facts.app_data)) + '\\' +
         std::string(kWindowsProgramFolder) + '\\';
}

}  // namespace tachlyn
