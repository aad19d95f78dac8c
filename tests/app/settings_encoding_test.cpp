// The settings file's texts: a value is read as UTF-8 when it is valid UTF-8 and otherwise as
// Windows-1252, the ANSI code page in which the original Windows program wrote it; a save writes
// the system's encoding and leaves every other line's bytes as they were.
#include "app/settings_encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "app/temp_folder.h"
#include "core/utf8_path.h"

namespace tachlyn {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;

TEST(TextFromFile, ValidUtf8AsItIsAnythingElseAsWindows1252) {
  struct Case {
    std::string_view what;
    std::string_view stored;
    std::string_view utf8;
  };
  const Case cases[] = {
      {"ASCII", "C:\\LFS\\LFS.exe", "C:\\LFS\\LFS.exe"},
      {"UTF-8", "\xC3\x96", "Ö"},
      {"UTF-8 of three and four bytes", "\xE2\x82\xAC \xF0\x9F\x8F\x81", "€ 🏁"},
      {"Windows-1252", "\xD6", "Ö"},
      {"Windows-1252 within ASCII",
       "C:\\Spiele\\L\xFC\xDF"
       "e",
       "C:\\Spiele\\Lüße"},
      {"Windows-1252 of 0x80 to 0x9F", "\x80\x8A\x9F", "€ŠŸ"},
      {"one bad byte makes all of it Windows-1252", "\xC3\x96\xD6", "Ã–Ö"},
      {"cut-off sequence", "\xC3", "Ã"},
      {"overlong form", "\xC0\xAF", "À¯"},
      {"surrogate", "\xED\xA0\x80", "í\xC2\xA0€"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "ô\xC2\x90€€"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFromFile(c.stored), c.utf8) << c.what;
}

TEST(TextForFile, Windows1252OrUtf8AsItIs) {
  struct Case {
    std::string_view utf8;
    std::string_view cp1252;
  };
  const Case cases[] = {
      {"4", "4"},
      {"Ö", "\xD6"},
      {"C:\\Spiele\\Lüße",
       "C:\\Spiele\\L\xFC\xDF"
       "e"},
      {"€ŠŸ", "\x80\x8A\x9F"},
      {"Łódź",
       "?\xF3"
       "d?"},  // what the code page lacks becomes '?'
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextForFile(c.utf8, FileEncoding::Cp1252), c.cp1252) << c.utf8;
    EXPECT_EQ(TextForFile(c.utf8, FileEncoding::Utf8), c.utf8) << c.utf8;
  }
}

// A value as a save writes it: in UTF-8 on Linux, in Windows-1252 on Windows.
constexpr std::string_view Saved(std::string_view utf8, std::string_view cp1252) {
  return kSystemFileEncoding == FileEncoding::Utf8 ? utf8 : cp1252;
}

class SettingsEncodingTest : public ::testing::Test {
 protected:
  void Load(std::string_view text) {
    lights_always_on = LoadSettings(folder.Write("Tachlyn.ini", text), settings);
  }
  // Loads the file, then saves the settings read from it back into it.
  std::string LoadAndSave(std::string_view text) {
    Load(text);
    EXPECT_TRUE(SaveSettings(folder.Path("Tachlyn.ini"), settings, lights_always_on).ok());
    return folder.Read("Tachlyn.ini");
  }

  TempFolder folder;
  Settings settings;
  bool lights_always_on = true;
};

// A file in UTF-8 saves in the system's encoding: on Linux exactly as it was.
TEST_F(SettingsEncodingTest, Utf8FileReadsAndIsSavedInTheSystemsEncoding) {
  const auto file = [](std::string_view hotkey, std::string_view umlauts) {
    return "[Lights]\r\nHotkey=" + std::string(hotkey) +
           "\r\nAlways on=1\r\n\r\n"
           "[Behavior of rpm leds]\r\nType=1\r\n\r\n"
           "[LFS]\r\nComplete path to lfs.exe=C:\\Spiele\\L" +
           std::string(umlauts) +
           "e\\LFS.exe\r\n"
           "Insim port=61000\r\nEnds with Tachlyn=1\r\nLoad LFS at start=1\r\n"
           "Prevent screensaver=0\r\n\r\n"
           "[Language]\r\nLanguage=1\r\n";
  };
  EXPECT_EQ(LoadAndSave(file("\xC3\x96", "\xC3\xBC\xC3\x9F")),
            file(Saved("\xC3\x96", "\xD6"), Saved("\xC3\xBC\xC3\x9F", "\xFC\xDF")));
  EXPECT_EQ(settings.LightHotkey, "Ö");
  EXPECT_EQ(settings.LfsExePath, "C:\\Spiele\\Lüße\\LFS.exe");
}

// Only the program's own values are written anew; a foreign line keeps its bytes.
TEST_F(SettingsEncodingTest, Windows1252FileReadsAsUtf8AndIsSavedInTheSystemsEncoding) {
  const std::string saved = LoadAndSave(
      "; M\xFCller\r\n"
      "[Lights]\r\nHotkey=\xD6\r\nAlways on=1\r\n"
      "[LFS]\r\nComplete path to lfs.exe=C:\\Spiele\\L\xFC\xDF"
      "e\\LFS.exe\r\n"
      "Fahrer=J\xFCrgen\r\n");
  EXPECT_EQ(settings.LightHotkey, "Ö");
  EXPECT_EQ(settings.LfsExePath, "C:\\Spiele\\Lüße\\LFS.exe");
  EXPECT_EQ(saved,
            "; M\xFCller\r\n"
            "[Lights]\r\nHotkey=" +
                std::string(Saved("\xC3\x96", "\xD6")) +
                "\r\nAlways on=1\r\n"
                "[LFS]\r\nComplete path to lfs.exe=C:\\Spiele\\L" +
                std::string(Saved("\xC3\xBC\xC3\x9F", "\xFC\xDF")) +
                "e\\LFS.exe\r\n"
                "Fahrer=J\xFCrgen\r\n"
                "Insim port=61000\r\nEnds with Tachlyn=1\r\nLoad LFS at start=1\r\n"
                "Prevent screensaver=0\r\n\r\n"
                "[Behavior of rpm leds]\r\nType=1\r\n\r\n"
                "[Language]\r\nLanguage=0\r\n");
}

TEST_F(SettingsEncodingTest, WindowsBuildWritesWindows1252) {
  settings.LightHotkey = "Ö";
  settings.LfsExePath = "C:\\Spiele\\Łódź\\LFS.exe";
  const std::string written = WriteSettings("; M\xFCller\n[Lights]\nHotkey=\xC3\x96\n", settings,
                                            true, FileEncoding::Cp1252);
  EXPECT_TRUE(written.starts_with("; M\xFCller\n[Lights]\nHotkey=\xD6\n")) << written;
  EXPECT_NE(written.find("Complete path to lfs.exe=C:\\Spiele\\?\xF3"
                         "d?\\LFS.exe\n"),
            std::string::npos)
      << written;

  Settings read;
  ReadSettings(written, read);
  EXPECT_EQ(read.LightHotkey, "Ö");
}

// The names of what a folder holds.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder)))
    names.push_back(Utf8FromPath(entry.path().filename()));
  return names;
}

// Tachlyn.ini in a folder whose name the Windows code page cannot write (it would become '?'):
// read, saved and named in errors by its own name.
TEST_F(SettingsEncodingTest, FileInAFolderNamedOutsideTheCodePage) {
  const std::string name = "Łódź 🏁";
  const std::string path = folder.Write(name + "/Tachlyn.ini", "[LFS]\nInsim port=29999\n");
  EXPECT_TRUE(path.starts_with(folder.Folder() + name)) << path;
  Settings read;
  LoadSettings(path, read);
  EXPECT_EQ(read.InsimPort, 29999);

  read.InsimPort = 12345;
  ASSERT_TRUE(SaveSettings(path, read, true).ok());
  EXPECT_NE(folder.Read(name + "/Tachlyn.ini").find("Insim port=12345"), std::string::npos);
  EXPECT_THAT(Names(folder.Folder()), ElementsAre(name));
  EXPECT_THAT(Names(folder.Path(name)), ElementsAre("Tachlyn.ini"));

  std::filesystem::create_directory(PathFromUtf8(path + ".tmp"));
  const Status failed = SaveSettings(path, read, true);
  EXPECT_TRUE(failed.error.starts_with(path + ".tmp: ")) << failed.error;
}

TEST_F(SettingsEncodingTest, LongStringIsCutAfter2047Characters) {
  Load("[LFS]\nComplete path to lfs.exe=" + std::string(3000, '\xE9') + "\n");
  std::string expected;
  for (int i = 0; i < 2047; ++i)
    expected += "é";
  EXPECT_EQ(settings.LfsExePath, expected) << "Windows-1252";

  Load("[LFS]\nComplete path to lfs.exe=" + expected + "é\n");
  EXPECT_EQ(settings.LfsExePath, expected) << "UTF-8, cut between characters";
}

}  // namespace
}  // namespace tachlyn
