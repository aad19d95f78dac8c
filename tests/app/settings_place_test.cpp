#include "app/settings_place.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tachlyn {
namespace {

TEST(ChooseSettingsFolder, PortableBesideTheExecutableInstalledInTheConfigurationFolder) {
  struct Case {
    std::string_view what;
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
       {"C:\\Games\\Tachlyn\\", "", false, "", ""},
       "C:\\Games\\Tachlyn\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseSettingsFolder(c.facts), c.folder) << c.what;
}

}  // namespace
}  // namespace tachlyn
