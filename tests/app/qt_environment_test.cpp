/*
 * Checks where the program keeps its settings file and how it is saved there. An environment given
 * the test program's own folder counts as installed and uses the user's configuration folder; one
 * given another folder counts as a portable copy and uses the folder it runs from. The tests steer
 * this through XDG_CONFIG_HOME and HOME, which are set for a scope and then put back, and point
 * both into a temporary folder so that the user's real settings stay untouched.
 */
#include "app/qt/qt_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/settings_file.h"
#include "app/temp_folder.h"

namespace tachlyn {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// An environment variable set, or unset, for the length of a test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the variable is changed, because setenv and unsetenv may invalidate the
    // pointer getenv returned. An unset variable leaves old_ empty, and the destructor then unsets
    // it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A copy would restore the old value a second time, possibly in the middle of another scope.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class QtEnvironmentTest : public ::testing::Test {
 protected:
  // The test program's own folder, standing in for the installed program folder.
  static std::string TestProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString();
  }
  // The port and the language differ from the defaults of 61000 and 0, so reading back cannot
  // succeed on defaults alone.
  Settings Saved() {
    Settings settings;
    settings.LightHotkey = "q";
    settings.LfsExePath = "/games/lfs/LFS.exe";
    settings.InsimPort = 29999;
    settings.Language = 2;
    return settings;
  }
  // Saves through the environment into its settings folder and reads the file back.
  void ExpectSavedAndReadBack(QtEnvironment& environment) {
    const std::string path = SettingsFilePath(environment.SettingsFolder());
    // The false is the lights' "Always on" value, which LoadSettings returns below.
    const Status status = SaveSettings(
        path, Saved(), false, environment.FileCodePage(),
        [&environment](const std::string& file, std::string_view text, FileReaders readers) {
          return environment.SaveFile(file, text, readers);
        });
    ASSERT_TRUE(status.ok()) << status.error();
    Settings read;
    EXPECT_FALSE(LoadSettings(path, read, environment.FileCodePage()));
    EXPECT_EQ(read.LightHotkey, "q");
    EXPECT_EQ(read.LfsExePath, "/games/lfs/LFS.exe");
    EXPECT_EQ(read.InsimPort, 29999);
    EXPECT_EQ(read.Language, 2);
    // The same file as a portable copy writes.
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Compared byte for byte with the text made from an empty old file, hence the binary read.
    EXPECT_EQ(text, WriteSettings("", Saved(), false));
  }

  // QCoreApplication keeps references to argc and argv, so these members must be declared before
  // it: they are then built first and destroyed last.
  int argc_ = 1;
  std::array<char, 24> name_{"qt_environment_test"};
  std::array<char*, 2> argv_{name_.data(), nullptr};
  QCoreApplication application_{argc_, argv_.data()};
  TempFolder folder;
};

TEST_F(QtEnvironmentTest, InstalledProgramKeepsItsSettingsInTheConfigurationFolder) {
  // $XDG_CONFIG_HOME, its folder made at the first save for the owner alone.
  {
    const ScopedVariable config("XDG_CONFIG_HOME", folder.Path("config"));
    QtEnvironment environment(TestProgramFolder());
    EXPECT_EQ(environment.SettingsFolder(), folder.Path("config") + "/tachlyn/");
    // Asking for the folder must not create it; the save does that.
    EXPECT_FALSE(folder.Exists("config"));
    ExpectSavedAndReadBack(environment);
    EXPECT_EQ(fs::status(folder.Path("config/tachlyn")).permissions(), fs::perms::owner_all);
  }
  // ~/.config without $XDG_CONFIG_HOME; the installed folder named through a symbolic link.
  const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
  // HOME counts here because XDG_CONFIG_HOME is unset. The home folder does not exist yet, so the
  // save has to make the whole path.
  const ScopedVariable home("HOME", folder.Path("home"));
  fs::create_directory_symlink(TestProgramFolder(), folder.Path("bin"));
  QtEnvironment environment(folder.Path("bin"));
  EXPECT_EQ(environment.SettingsFolder(), folder.Path("home") + "/.config/tachlyn/");
  ExpectSavedAndReadBack(environment);
}

TEST_F(QtEnvironmentTest, PortableCopyKeepsItsSettingsBesideItself) {
  const ScopedVariable config("XDG_CONFIG_HOME", folder.Path("config"));
  // This path is not where the test program lies, which makes it a portable copy. XDG_CONFIG_HOME
  // is set all the same, to show that it is then ignored.
  QtEnvironment environment(folder.Path("usr/bin"));
  EXPECT_EQ(environment.SettingsFolder(), environment.ExecutableFolder());
  EXPECT_EQ(environment.ExecutableFolder(), TestProgramFolder() + "/");
}

TEST_F(QtEnvironmentTest, SaveThatCannotMakeTheFolderFailsNamingIt) {
  // A plain file in the place of the parent folder makes creating config/tachlyn fail.
  folder.Write("config", "a file where the folder should be");
  QtEnvironment environment;
  const Status status = environment.SaveFile(folder.Path("config/tachlyn/Tachlyn.ini"), "[A]\n",
                                             FileReaders::AsBefore);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error().find(folder.Path("config/tachlyn")), std::string::npos)
      << status.error();
  EXPECT_EQ(folder.Read("config"), "a file where the folder should be");
}

}  // namespace
}  // namespace tachlyn
