// Tachlyn.ini written and read back in the system's ANSI code page. Run once per locale (the CTest
// tests win32_code_page_*): Wine takes the code page from the process's LC_ALL, and
// TACHLYN_EXPECTED_CODE_PAGE names the code page that locale is to give.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "app/temp_folder.h"
#include "app/win32/win32_environment.h"

namespace tachlyn {
namespace {

// A path whose characters a code page has, and its bytes in that code page. Shift-JIS has '['
// and '\' as second bytes of its double-byte characters, which must not be read as section or
// folder marks.
struct Row {
  unsigned code_page;
  std::string_view path;
  std::string_view stored;
};
constexpr std::array<Row, 4> kRows = {{
    {1252, "C:\\Spiele\\Lüße\\LFS.exe",
     "C:\\Spiele\\L\xFC\xDF"
     "e\\LFS.exe"},
    {1250, "C:\\Gry\\Łódź\\LFS.exe",
     "C:\\Gry\\\xA3\xF3"
     "d\x9F\\LFS.exe"},
    {1251, "C:\\Игры\\LFS.exe", "C:\\\xC8\xE3\xF0\xFB\\LFS.exe"},
    {932, "C:\\ゲーム\\表\\LFS.exe", "C:\\\x83\x51\x81\x5B\x83\x80\\\x95\x5C\\LFS.exe"},
}};

unsigned ExpectedCodePage() {
  std::array<wchar_t, 16> value{};
  const DWORD length = GetEnvironmentVariableW(L"TACHLYN_EXPECTED_CODE_PAGE", value.data(),
                                               static_cast<DWORD>(value.size()));
  return length > 0 && length < value.size()
             ? static_cast<unsigned>(std::wcstoul(value.data(), nullptr, 10))
             : 0;
}

class Win32CodePageTest : public ::testing::Test {
 protected:
  // Saves the settings through the environment, as the quit does, and reads them back as the
  // next start does; returns the file's bytes.
  std::string SaveAndLoad(const Settings& settings, Settings& read) {
    const std::string path = folder.Path("Tachlyn.ini");
    EXPECT_TRUE(
        SaveSettings(path, settings, true, environment.FileCodePage(),
                     [this](const std::string& file, std::string_view text, FileReaders readers) {
                       return environment.SaveFile(file, text, readers);
                     })
            .ok());
    LoadSettings(path, read, environment.FileCodePage());
    return folder.Read("Tachlyn.ini");
  }

  testing::TempFolder folder;
  Win32Environment environment;
};

TEST_F(Win32CodePageTest, APathIsWrittenInTheCodePageAndReadBack) {
  const unsigned code_page = GetACP();
  ASSERT_EQ(code_page, ExpectedCodePage()) << "the locale did not give the code page";
  const auto row = std::ranges::find(kRows, code_page, &Row::code_page);
  ASSERT_NE(row, kRows.end()) << code_page;

  Settings settings;
  settings.LfsExePath = std::string(row->path);
  Settings read;
  const std::string file = SaveAndLoad(settings, read);
  EXPECT_NE(file.find("Complete path to lfs.exe=" + std::string(row->stored) + "\r\n"),
            std::string::npos)
      << file;
  EXPECT_EQ(read.LfsExePath, row->path);
}

// A path with a character the code page lacks is written in UTF-8 rather than with '?', and
// reads back; so does the hotkey beside it, in the code page.
TEST_F(Win32CodePageTest, APathTheCodePageCannotHoldStaysUtf8) {
  Settings settings;
  settings.LfsExePath = "C:\\Łódź Игры ゲーム 🏁\\LFS.exe";
  settings.LightHotkey = "4";
  Settings read;
  const std::string file = SaveAndLoad(settings, read);
  EXPECT_NE(file.find("Complete path to lfs.exe=" + settings.LfsExePath + "\r\n"),
            std::string::npos)
      << file;
  EXPECT_EQ(read.LfsExePath, settings.LfsExePath);
  EXPECT_EQ(read.LightHotkey, "4");
}

}  // namespace
}  // namespace tachlyn
