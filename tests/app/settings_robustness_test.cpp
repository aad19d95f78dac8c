// A settings file in any state reads to sensible values without harm, and a save writes the nine
// settings into it while every line that is not one of them stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/settings_file.h"
#include "app/temp_folder.h"
#include "core/utf8_path.h"
#include "support/ini_lines.h"

namespace tachlyn {
namespace {

namespace fs = std::filesystem;
using testing::KeepsForeignLines;
using testing::TempFolder;

struct BadFile {
  const char* what;
  std::string text;
  std::int32_t insim_port;  // as read
  std::string hotkey;       // as read
};

std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 70000; ++i)
    bytes += static_cast<char>((i * 7919 + i / 13) % 256);  // NULs, lone CRs, '[' and '=' too
  return bytes;
}

std::string ManyLines(std::string_view line_end) {
  std::string text = "[Notes]";
  text += line_end;
  for (int i = 0; i < 100000; ++i) {
    text += "note " + std::to_string(i) + "=" + std::to_string(i * 3);
    text += line_end;
  }
  text += "[LFS]";
  text += line_end;
  text += "Insim port=29999";
  return text;  // no final line end
}

std::vector<BadFile> BadFiles() {
  const std::string megabyte(1 << 20, 'x');
  return {
      {"binary garbage", Garbage(), 61000, "4"},
      {"100,000 lines with LF", ManyLines("\n"), 29999, "4"},
      {"100,000 lines with CR LF", ManyLines("\r\n"), 29999, "4"},
      {"a line of 1 MB before the keys",
       ";" + megabyte + "\r\n[Lights]\r\nHotkey=k\r\n[LFS]\r\nInsim port=1\r\n", 1, "k"},
      {"a value of 1 MB", "[Lights]\nHotkey=" + megabyte + "\n[LFS]\nInsim port=" + megabyte, 61000,
       std::string(2047, 'x')},
      {"duplicate sections and keys",
       "[LFS]\nInsim port=7\nInsim port=8\n[lfs]\nInsim port=9\n[Lights]\n[LIGHTS]\nHotkey=h\n", 7,
       "4"},
      {"LF and CR LF mixed, no final line end", "[Lights]\r\nHotkey= j \n[LFS]\r\nInsim port=5", 5,
       "j"},
      {"NUL bytes inside lines", std::string("[LFS]\nInsim\0port=3\nInsim port=4\0\n", 33), 61000,
       "4"},
  };
}

TEST(SettingsRobustnessTest, BadFilesReadSensiblyAndKeepTheirLinesWhenSaved) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.what);
    const TempFolder folder;
    const std::string path = folder.Write("Tachlyn.ini", bad.text);
    Settings read;
    EXPECT_TRUE(LoadSettings(path, read));
    EXPECT_EQ(read.InsimPort, bad.insim_port);
    EXPECT_EQ(read.LightHotkey, bad.hotkey);
    EXPECT_EQ(read.Language, 0);

    Settings changed = read;
    changed.InsimPort = 12345;
    changed.Language = 2;
    ASSERT_TRUE(SaveSettings(path, changed, false).ok());
    const std::string saved = folder.Read("Tachlyn.ini");
    EXPECT_TRUE(KeepsForeignLines(bad.text, saved));

    Settings again;
    EXPECT_FALSE(LoadSettings(path, again));
    EXPECT_EQ(again.InsimPort, 12345);
    EXPECT_EQ(again.Language, 2);
    EXPECT_EQ(again.LightHotkey, read.LightHotkey);
  }
}

// A Tachlyn.ini that is a symbolic link stays one: the save replaces the file at the end of the
// chain, in one step beside it, and leaves no temporary file behind.
TEST(SettingsRobustnessTest, SaveWritesThroughSymbolicLinks) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::string target;                                      // the file the chain ends in
  };
  const Case cases[] = {
      {"relative link", {{"Tachlyn.ini", "shared/real.ini"}}, "shared/real.ini"},
      {"absolute link", {{"Tachlyn.ini", "ABSOLUTE/shared/real.ini"}}, "shared/real.ini"},
      {"chain of links",
       {{"Tachlyn.ini", "one.ini"}, {"one.ini", "shared/two.ini"}, {"shared/two.ini", "real.ini"}},
       "shared/real.ini"},
      {"link to a file not there yet", {{"Tachlyn.ini", "shared/new.ini"}}, "shared/new.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    if (c.target != "shared/new.ini") folder.Write(c.target, "; mine\n[LFS]\nInsim port=1\n");
    fs::create_directories(folder.Path("shared"));
    for (const auto& [name, points_to] : c.links) {
      const std::string absolute = "ABSOLUTE/";
      const std::error_code error = folder.Link(points_to.starts_with(absolute)
                                                    ? folder.Path(points_to.substr(absolute.size()))
                                                    : points_to,
                                                name);
      if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    Settings changed;
    changed.InsimPort = 12345;
    ASSERT_TRUE(SaveSettings(folder.Path("Tachlyn.ini"), changed, true).ok());

    for (const auto& [name, points_to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.Path(name))) << name;
    }
    const std::string saved = folder.Read(c.target);
    EXPECT_NE(saved.find("Insim port=12345"), std::string::npos) << saved;
    if (c.target != "shared/new.ini") {
      EXPECT_TRUE(saved.starts_with("; mine\n")) << saved;
    }
    EXPECT_FALSE(folder.Exists("Tachlyn.ini.tmp"));
    EXPECT_FALSE(folder.Exists(c.target + ".tmp"));
  }
}

TEST(SettingsRobustnessTest, SaveKeepsThePermissionsOfTheFile) {
  constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  constexpr fs::perms kGroupReads = kOwnerOnly | fs::perms::group_read;
  constexpr fs::perms kAllRead = kGroupReads | fs::perms::others_read;
  for (const bool through_link : {false, true}) {
    for (const fs::perms mode : {kOwnerOnly, kGroupReads, kAllRead}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + (through_link ? " via link" : ""));
      const TempFolder folder;
      const std::string file = folder.Write("real.ini", "[LFS]\nInsim port=1\n");
      fs::permissions(PathFromUtf8(file), mode);
      // What the system keeps of the mode: all of it on Linux, on Windows only whether the file
      // may be written.
      const fs::perms kept = fs::status(PathFromUtf8(file)).permissions();
      const std::string path = through_link ? folder.Path("Tachlyn.ini") : file;
      if (through_link) {
        const std::error_code error = folder.Link("real.ini", "Tachlyn.ini");
        if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
      }
      ASSERT_TRUE(SaveSettings(path, Settings{}, true).ok());
      EXPECT_EQ(fs::status(PathFromUtf8(file)).permissions(), kept);
      EXPECT_NE(folder.Read("real.ini").find("Insim port=61000"), std::string::npos);
    }
  }
}

// The token guards the second screen: once the file holds it, nobody but its owner may read it,
// from the moment the new content is there; a file that was readable by others is tightened.
TEST(SettingsRobustnessTest, SaveWithTheTokenLeavesTheFileToItsOwnerAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps only whether a file may be written in these permissions";
#else
  constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  Settings with_token;
  with_token.SecondScreen.On = true;
  with_token.SecondScreen.Token = "00112233445566778899aabbccddeeff";
  for (const std::optional<fs::perms> before :
       {std::optional<fs::perms>(), std::optional(fs::perms(0644)), std::optional(fs::perms(0660)),
        std::optional(kOwnerOnly)}) {
    SCOPED_TRACE(before ? std::to_string(static_cast<int>(*before)) : "a new file");
    const TempFolder folder;
    const std::string path = folder.Path("Tachlyn.ini");
    if (before) fs::permissions(PathFromUtf8(folder.Write("Tachlyn.ini", "[LFS]\n")), *before);
    ASSERT_TRUE(SaveSettings(path, with_token, true).ok());
    EXPECT_EQ(fs::status(PathFromUtf8(path)).permissions(), kOwnerOnly);
    EXPECT_NE(folder.Read("Tachlyn.ini").find("Token=00112233"), std::string::npos);
  }
  // Without a token the file keeps what it had.
  const TempFolder folder;
  const std::string path = folder.Write("Tachlyn.ini", "[LFS]\n");
  fs::permissions(PathFromUtf8(path), fs::perms(0644));
  ASSERT_TRUE(SaveSettings(path, Settings{}, true).ok());
  EXPECT_EQ(fs::status(PathFromUtf8(path)).permissions(), fs::perms(0644));
#endif
}

// Whether this process may write files whatever their permissions say (it runs as root).
bool WritesReadOnlyFiles(const TempFolder& folder) {
  const fs::path probe = PathFromUtf8(folder.Write("probe", ""));
  fs::permissions(probe, fs::perms::owner_read);
  const bool writes = std::ofstream(probe, std::ios::app).is_open();
  // Windows removes no read-only file.
  fs::permissions(probe, fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(probe);
  return writes;
}

// Whether a folder that may not be written still takes new files: for root, and on Windows,
// whose read-only attribute of a folder keeps nothing out.
bool WritesIntoReadOnlyFolders(const TempFolder& folder) {
  const fs::path probe = PathFromUtf8(folder.Path("probe"));
  const bool writes = std::ofstream(probe).is_open();
  fs::remove(probe);
  return writes;
}

TEST(SettingsRobustnessTest, SaveRefusesALoopOfLinksAndSaysWhy) {
  const TempFolder folder;
  if (const std::error_code error = folder.Link("loop.ini", "loop.ini")) {
    GTEST_SKIP() << "no symbolic links here: " << error.message();
  }
  const Status loop = SaveSettings(folder.Path("loop.ini"), Settings{}, true);
  EXPECT_NE(loop.error().find("loop.ini: Too many levels of symbolic links"), std::string::npos)
      << loop.error();
}

// A read-only file in a folder that may be written: replacing it would be allowed, writing it is
// not.
TEST(SettingsRobustnessTest, SaveRefusesAFileThatMayNotBeWrittenAndSaysWhy) {
  const TempFolder folder;
  if (WritesReadOnlyFiles(folder)) GTEST_SKIP() << "permissions do not bind this process";
  const std::string before = "[LFS]\nInsim port=1\n";
  const fs::path path = PathFromUtf8(folder.Write("Tachlyn.ini", before));
  fs::permissions(path, fs::perms::owner_read);
  const Status file = SaveSettings(Utf8FromPath(path), Settings{}, true);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(file.error(), Utf8FromPath(path) + ": Permission denied");
  EXPECT_EQ(folder.Read("Tachlyn.ini"), before);
}

// A read-only folder: the temporary file cannot be created.
TEST(SettingsRobustnessTest, SaveInAFolderThatMayNotBeWrittenSaysWhy) {
  const TempFolder folder;
  const std::string before = "[LFS]\nInsim port=1\n";
  const std::string path = folder.Write("Tachlyn.ini", before);
  const fs::path folder_path = PathFromUtf8(folder.Folder());
  fs::permissions(folder_path, fs::perms::owner_read | fs::perms::owner_exec);
  if (WritesIntoReadOnlyFolders(folder)) {
    fs::permissions(folder_path, fs::perms::owner_all);
    GTEST_SKIP() << "a read-only folder takes new files here";
  }
  const Status in_folder = SaveSettings(path, Settings{}, true);
  fs::permissions(folder_path, fs::perms::owner_all);
  EXPECT_EQ(in_folder.error(), path + ".tmp: Permission denied");
  EXPECT_EQ(folder.Read("Tachlyn.ini"), before);
}

}  // namespace
}  // namespace tachlyn
