// The settings file's texts: a value is read as UTF-8 when it is valid UTF-8 and otherwise in the
// system's code page, the ANSI code page in which the original Windows program wrote it; a save
// writes that code page, or UTF-8 for a value it cannot hold, and leaves every other line's bytes
// as they were.
#include "app/settings_encoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_file.h"
#include "app/temp_folder.h"
#include "core/cp1252.h"
#include "core/utf8_path.h"

namespace tachlyn {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;

// A single-byte code page as the system converts it: ASCII, and above it the bytes of the
// characters it has. Windows-1252 has all of its bytes here; the others only those the tests use.
class SingleByteCodePage final : public CodePage {
 public:
  explicit SingleByteCodePage(std::map<char32_t, std::uint8_t> high) : high_(std::move(high)) {}

  [[nodiscard]] std::optional<std::string> FromUtf8(std::string_view utf8) const override {
    std::string text;
    while (const auto character = FirstUtf8Char(utf8)) {
      if (character->code_point < 0x80) {
        text += static_cast<char>(character->code_point);
      } else if (const auto byte = high_.find(character->code_point); byte != high_.end()) {
        text += static_cast<char>(byte->second);
      } else {
        return std::nullopt;
      }
      utf8.remove_prefix(character->length);
    }
    return text;
  }
  [[nodiscard]] std::string ToUtf8(std::string_view text) const override {
    std::string utf8;
    for (const char byte : text) {
      const auto code = static_cast<std::uint8_t>(byte);
      const auto found = std::ranges::find(high_, code, &decltype(high_)::value_type::second);
      FixedText<4> character;
      AppendUtf8(character, code < 0x80 ? code : found != high_.end() ? found->first : U'\uFFFD');
      utf8 += character.view();
    }
    return utf8;
  }

 private:
  std::map<char32_t, std::uint8_t> high_;
};

SingleByteCodePage Windows1252() {
  std::map<char32_t, std::uint8_t> high;
  for (int byte = 0x80; byte <= 0xFF; ++byte)
    high.emplace(CodePointOfCp1252(static_cast<std::uint8_t>(byte)),
                 static_cast<std::uint8_t>(byte));
  return SingleByteCodePage(std::move(high));
}

const SingleByteCodePage kWindows1252 = Windows1252();
// Central European (Windows-1250) and Cyrillic (Windows-1251), in part.
const SingleByteCodePage kWindows1250(
    {{U'Ł', 0xA3}, {U'ó', 0xF3}, {U'ź', 0x9F}, {U'ü', 0xFC}, {U'ß', 0xDF}, {U'Ö', 0xD6}});
const SingleByteCodePage kWindows1251(
    {{U'М', 0xCC}, {U'о', 0xEE}, {U'с', 0xF1}, {U'к', 0xEA}, {U'в', 0xE2}, {U'а', 0xE0}});

// Read without a code page of its own (Linux, or Windows set to UTF-8): a value that is not
// UTF-8 comes from a Windows-1252 system.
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
    EXPECT_EQ(TextFromFile(c.stored, Utf8CodePage()), c.utf8) << c.what;
}

// What a save writes for a value on a system of each code page, and that it reads back as it was.
TEST(TextForFile, TheCodePageWhereItHoldsTheTextOtherwiseUtf8) {
  struct Case {
    std::string_view system;
    const CodePage& code_page;
    std::string_view utf8;
    std::string_view stored;
  };
  const Case cases[] = {
      {"1252", kWindows1252, "4", "4"},
      {"1252", kWindows1252, "C:\\Spiele\\Lüße",
       "C:\\Spiele\\L\xFC\xDF"
       "e"},
      {"1252", kWindows1252, "€ŠŸ", "\x80\x8A\x9F"},
      {"1252", kWindows1252, "Łódź", "Łódź"},
      {"1250", kWindows1250, "C:\\Gry\\Łódź",
       "C:\\Gry\\\xA3\xF3"
       "d\x9F"},
      {"1250", kWindows1250, "Müller", "M\xFCller"},
      {"1250", kWindows1250, "Москва", "Москва"},
      {"1251", kWindows1251, "C:\\Москва", "C:\\\xCC\xEE\xF1\xEA\xE2\xE0"},
      {"1251", kWindows1251, "Ö", "Ö"},
      {"1251", kWindows1251, "Москва Ö", "Москва Ö"},  // one character short: all of it UTF-8
      {"UTF-8", Utf8CodePage(), "Łódź Москва €", "Łódź Москва €"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextForFile(c.utf8, c.code_page), c.stored) << c.system << ": " << c.utf8;
    EXPECT_EQ(TextFromFile(c.stored, c.code_page), c.utf8) << c.system << ": " << c.utf8;
  }
}

class SettingsEncodingTest : public ::testing::Test {
 protected:
  void Load(std::string_view text, const CodePage& code_page = Utf8CodePage()) {
    lights_always_on = LoadSettings(folder.Write("Tachlyn.ini", text), settings, code_page);
  }
  // Loads the file, then saves the settings read from it back into it.
  std::string LoadAndSave(std::string_view text, const CodePage& code_page) {
    Load(text, code_page);
    EXPECT_TRUE(
        SaveSettings(folder.Path("Tachlyn.ini"), settings, lights_always_on, code_page).ok());
    return folder.Read("Tachlyn.ini");
  }

  TempFolder folder;
  Settings settings;
  bool lights_always_on = true;
};

// A file in UTF-8 is saved in the system's code page: where that is UTF-8, exactly as it was.
TEST_F(SettingsEncodingTest, Utf8FileReadsAndIsSavedInTheSystemsCodePage) {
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
  const std::string utf8 = file("\xC3\x96", "\xC3\xBC\xC3\x9F");
  EXPECT_EQ(LoadAndSave(utf8, Utf8CodePage()), utf8);
  EXPECT_EQ(LoadAndSave(utf8, kWindows1252), file("\xD6", "\xFC\xDF"));
  EXPECT_EQ(settings.LightHotkey, "Ö");
  EXPECT_EQ(settings.LfsExePath, "C:\\Spiele\\Lüße\\LFS.exe");
}

// A file in the code page reads right on a system of that code page; only the program's own
// values are written anew, and a foreign line keeps its bytes.
TEST_F(SettingsEncodingTest, FileInTheCodePageReadsAsUtf8AndForeignLinesKeepTheirBytes) {
  const std::string saved = LoadAndSave(
      "; M\xFCller\r\n"
      "[Lights]\r\nHotkey=\xD6\r\nAlways on=1\r\n"
      "[LFS]\r\nComplete path to lfs.exe=C:\\Gry\\\xA3\xF3"
      "d\x9F\\LFS.exe\r\n"
      "Kierowca=J\xFCrgen\r\n",
      kWindows1250);
  EXPECT_EQ(settings.LightHotkey, "Ö");
  EXPECT_EQ(settings.LfsExePath, "C:\\Gry\\Łódź\\LFS.exe");
  EXPECT_EQ(saved,
            "; M\xFCller\r\n"
            "[Lights]\r\nHotkey=\xD6\r\nAlways on=1\r\n"
            "[LFS]\r\nComplete path to lfs.exe=C:\\Gry\\\xA3\xF3"
            "d\x9F\\LFS.exe\r\n"
            "Kierowca=J\xFCrgen\r\n"
            "Insim port=61000\r\nEnds with Tachlyn=1\r\nLoad LFS at start=1\r\n"
            "Prevent screensaver=0\r\n\r\n"
            "[Behavior of rpm leds]\r\nType=1\r\n\r\n"
            "[Language]\r\nLanguage=0\r\n");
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
  EXPECT_TRUE(failed.error().starts_with(path + ".tmp: ")) << failed.error();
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
