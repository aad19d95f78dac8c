/*
 * Feeds tables of facts to two functions and compares the folder text each returns. No row touches
 * a disk or reads the environment, so Unix and Windows paths are checked on whatever system runs
 * the tests.
 */
#include "app/settings_place.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tachlyn {
namespace {

// The configuration folder is chosen only when the program runs from the installed folder and no
// Tachlyn.ini lies beside it. The two folders must match whole, apart from a trailing separator:
// "/usr/bin/" equals "/usr/bin", but "/usr/bin2/" and "/usr/bin/x/" do not and keep their settings
// beside the program.
TEST(ChooseSettingsFolder, PortableBesideTheExecutableInstalledInTheConfigurationFolder) {
  struct Case {
    std::string_view what;
    // In order: the program's folder, the installed folder, whether a Tachlyn.ini lies beside the
    // program, $XDG_CONFIG_HOME, the home folder.
    SettingsPlaceFacts facts;
    std::string_view folder;
  };
  const Case cases[] = {
      {"installed, $XDG_CONFIG_HOME set",
       {"/usr/bin/", "/usr/bin", false, "/home/ana/cfg", "/home/ana"},
       "/home/ana/cfg/tachlyn/"},
      {"installed, $XDG_CONFIG_HOME unset",
       {"/usr/bin/", "/usr/bin", false, "", "/home/ana"},
       "/home/ana/.config/tachlyn/"},
      {"installed, relative $XDG_CONFIG_HOME ignored",
       {"/usr/bin/", "/usr/bin", false, "cfg", "/home/ana"},
       "/home/ana/.config/tachlyn/"},
      {"installed, trailing separators",
       {"/usr/bin/", "/usr/bin/", false, "/cfg/", "/home/ana/"},
       "/cfg/tachlyn/"},
      {"installed, run as root: never the program folder",
       {"/usr/bin/", "/usr/bin", false, "", "/root"},
       "/root/.config/tachlyn/"},
      {"installed, home is the root folder",
       {"/usr/bin/", "/usr/bin", false, "", "/"},
       "/.config/tachlyn/"},
      {"installed elsewhere",
       {"/opt/t/bin/", "/opt/t/bin", false, "", "/home/ana"},
       "/home/ana/.config/tachlyn/"},
      {"a Tachlyn.ini beside the installed program",
       {"/usr/bin/", "/usr/bin", true, "/cfg", "/home/ana"},
       "/usr/bin/"},
      {"the build folder",
       {"/src/build/ci/app/qt/", "/usr/bin", false, "/cfg", "/home/ana"},
       "/src/build/ci/app/qt/"},
      {"an unpacked copy",
       {"/home/ana/Tachlyn/", "/usr/bin", false, "/cfg", "/home/ana"},
       "/home/ana/Tachlyn/"},
      {"a folder that only starts like the installed one",
       {"/usr/bin2/", "/usr/bin", false, "/cfg", "/home/ana"},
       "/usr/bin2/"},
      {"a folder inside the installed one",
       {"/usr/bin/x/", "/usr/bin", false, "/cfg", "/home/ana"},
       "/usr/bin/x/"},
      {"no installed folder (Windows)",
       {R"(C:\Games\Tachlyn\)", "", false, "", ""},
       R"(C:\Games\Tachlyn\)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseSettingsFolder(c.facts), c.folder) << c.what;
}

// Either flag, settings already there or a writable folder, keeps the program's folder. With both
// false the application data folder is used, unless it is empty or only separators, when the
// program's folder is the fallback.
TEST(ChooseWindowsSettingsFolder, BesideTheExecutableUnlessItsFolderIsClosedToTheUser) {
  struct Case {
    std::string_view what;
    WindowsSettingsPlaceFacts facts;
    std::string_view folder;
  };
  // Ends in a separator because it is also an expected result, while kAppData has none, so the
  // join must add one.
  constexpr std::string_view kProgramFiles = R"(C:\Program Files\Tachlyn\)";
  constexpr std::string_view kAppData = R"(C:\Users\Ana\AppData\Roaming)";
  const Case cases[] = {
      {"under Program Files",
       {kProgramFiles, false, false, kAppData},
       R"(C:\Users\Ana\AppData\Roaming\Tachlyn\)"},
      {"application data folder ending in a separator",
       {kProgramFiles, false, false, "D:\\Roaming\\"},
       R"(D:\Roaming\Tachlyn\)"},
      {"a portable copy with its settings, now read-only",
       {kProgramFiles, true, false, kAppData},
       kProgramFiles},
      {"a folder the user may write to", {"D:\\Games\\", false, true, kAppData}, "D:\\Games\\"},
      {"a portable copy with its settings", {"D:\\Games\\", true, true, kAppData}, "D:\\Games\\"},
      {"no application data folder", {kProgramFiles, false, false, ""}, kProgramFiles},
      {"an application data folder of separators only",
       {kProgramFiles, false, false, "\\"},
       kProgramFiles},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseWindowsSettingsFolder(c.facts), c.folder) << c.what;
}

}  // namespace
}  // namespace tachlyn
