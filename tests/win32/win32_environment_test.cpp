// The environment and the clock on the Win32 API, with paths outside the system's 8-bit code page.
#include "app/win32/win32_environment.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/win32/ansi_code_page.h"
#include "app/win32/settings_folder.h"
#include "core/utf8_path.h"

namespace tachlyn {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A fresh folder whose name needs UTF-16, removed at the end.
class Win32EnvironmentTest : public ::testing::Test {
 protected:
  Win32EnvironmentTest() : root_(fs::temp_directory_path() / fs::path(u8"tachlyn Grüße ☃ ж ")) {
    root_ += std::to_wstring(GetCurrentProcessId());
    fs::create_directories(root_);
  }
  ~Win32EnvironmentTest() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  [[nodiscard]] fs::path Path(std::u8string_view name) const { return root_ / fs::path(name); }
  // Returns the file's path, for the callers that need it.
  fs::path Write(std::u8string_view name,  // NOLINT(modernize-use-nodiscard)
                 std::string_view text) const {
    fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The file a started process writes; it runs on its own, so give it time to appear.
  [[nodiscard]] std::string WaitForEnd(const fs::path& file) const {
    std::string text;
    for (int i = 0; i < 250 && text.find("end\n") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream in(file, std::ios::binary);
      std::ostringstream read;
      read << in.rdbuf();
      text = read.str();
    }
    return text;
  }

  Win32Environment environment;

 private:
  fs::path root_;
};

TEST_F(Win32EnvironmentTest, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = environment.ExecutableFolder();
  ASSERT_TRUE(folder.ends_with('\\')) << folder;
  EXPECT_TRUE(environment.FileExists(folder + "win32_app_tests.exe")) << folder;
}

// The test program's folder may be written: its settings stay beside it. The probe leaves nothing
// behind, and a folder that does not exist cannot be written.
TEST_F(Win32EnvironmentTest, AWritableFolderKeepsTheSettingsBesideTheExecutable) {
  EXPECT_EQ(environment.SettingsFolder(), environment.ExecutableFolder());
  const std::string folder = Utf8(Path(u8""));
  EXPECT_TRUE(FolderWritable(folder));
  EXPECT_TRUE(fs::is_empty(Path(u8""))) << "the probe is gone";
  EXPECT_FALSE(FolderWritable(Utf8(Path(u8"missing ö")) + "\\"));
  EXPECT_FALSE(RoamingAppData().empty());
}

// The settings' folder in the application data folder is made by the first save; a folder that
// cannot be made is named in the error.
TEST_F(Win32EnvironmentTest, SaveMakesTheFileFolderWhenItIsMissing) {
  const std::string folder = Utf8(Path(u8"Tachlyn ø")) + "\\";
  ASSERT_TRUE(
      environment
          .SaveFile(folder + "Tachlyn.ini", "[Language]\r\nLanguage=2\r\n", FileReaders::AsBefore)
          .ok());
  std::ifstream in(PathFromUtf8(folder + "Tachlyn.ini"), std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), "[Language]\r\nLanguage=2\r\n");

  const std::string deep = Utf8(Path(u8"not here/either")) + "\\";
  const Status failed = environment.SaveFile(deep + "Tachlyn.ini", "x", FileReaders::AsBefore);
  EXPECT_FALSE(failed.ok());
  EXPECT_TRUE(failed.error().starts_with(deep)) << failed.error();
}

TEST_F(Win32EnvironmentTest, OnlyAnExistingFileExists) {
  Write(u8"LFS ä/LFS.exe", "MZ");
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {Utf8(Path(u8"LFS ä/LFS.exe")), true},
      {Utf8(Path(u8"LFS ä")), false},  // a folder
      {Utf8(Path(u8"LFS ä/lfs2.exe")), false},
      {Utf8(Path(u8"LFS a/LFS.exe")), false},  // the name's code-page look-alike
      {"", false},
  };
  for (const auto& [path, exists] : cases)
    EXPECT_EQ(environment.FileExists(path), exists) << path;
}

TEST_F(Win32EnvironmentTest, StartsAProgramWithItsCommandLineInItsWorkingFolder) {
  const fs::path program = Path(u8"Live for Speed ☃/LFS.exe");
  fs::create_directories(program.parent_path());
  fs::copy_file(Utf8(fs::path(environment.ExecutableFolder())) + "start_probe.exe", program);
  const fs::path work = Path(u8"wörk");
  fs::create_directories(work);
  const std::string command_line = Utf8(program) + " /Insim=61000";

  ASSERT_EQ(environment.StartProcess(Utf8(program), command_line, Utf8(work) + "\\"),
            ProcessStart::Started);
  // The path has blanks: it reaches the program in quotes, as one argument.
  EXPECT_EQ(WaitForEnd(work / "started.txt"),
            '"' + Utf8(program) + "\" /Insim=61000\n" + Utf8(work) + "\nend\n");
}

TEST_F(Win32EnvironmentTest, StartOfAMissingProgramFails) {
  const std::string program = Utf8(Path(u8"nö/LFS.exe"));
  EXPECT_EQ(environment.StartProcess(program, program + " /Insim=61000", Utf8(Path(u8""))),
            ProcessStart::Failed);
}

// The separator the system itself puts into a number formatted for the user's locale.
TEST_F(Win32EnvironmentTest, DecimalSeparatorIsTheLocales) {
  std::array<wchar_t, 32> formatted{};
  ASSERT_GT(GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, L"1.5", nullptr, formatted.data(),
                              static_cast<int>(formatted.size())),
            0);
  const std::wstring_view number(formatted.data());
  const auto separator = number.find_first_not_of(L"0123456789");
  ASSERT_NE(separator, std::wstring_view::npos);
  EXPECT_EQ(static_cast<wchar_t>(environment.DecimalSeparator()), number[separator]);
}

// The system's conversions of each code page, whatever the code page of this run: a text with a
// character the code page lacks does not fit, not even as a look-alike ("L" for "Ł").
TEST(AnsiCodePageTest, ConvertsWithoutStandIns) {
  struct Case {
    unsigned code_page;
    std::string_view utf8;
    std::optional<std::string_view> stored;
  };
  const Case cases[] = {
      {1252, "Grüße €",
       "Gr\xFC\xDF"
       "e \x80"},
      {1252, "Łódź", std::nullopt},
      {1252, "Ł", std::nullopt},
      {1250, "Łódź",
       "\xA3\xF3"
       "d\x9F"},
      {1251, "Łódź", std::nullopt},
      {1251, "Игры", "\xC8\xE3\xF0\xFB"},
      {932, "表", "\x95\x5C"},
      {932, "", ""},
  };
  for (const Case& c : cases) {
    const auto code_page = FileCodePageOf(c.code_page);
    ASSERT_TRUE(code_page);
    EXPECT_EQ(code_page->FromUtf8(c.utf8), c.stored) << c.code_page << ": " << c.utf8;
    if (c.stored) {
      EXPECT_EQ(code_page->ToUtf8(*c.stored), c.utf8) << c.code_page;
    }
  }
  // Windows set to UTF-8 writes UTF-8, and reads a value that is not UTF-8 as Windows-1252, as
  // the program on Linux does (Utf8CodePage).
  EXPECT_FALSE(FileCodePageOf(CP_UTF8));
}

TEST(Win32ClockTest, CountsMilliseconds) {
  Win32Clock clock;
  std::set<int> milliseconds;
  for (int i = 0; i < 20; ++i) {
    const LocalTime now = clock.Now();
    ASSERT_LE(now.millisecond, 999);
    milliseconds.insert(now.millisecond);
    std::this_thread::sleep_for(std::chrono::milliseconds(7));
  }
  EXPECT_GT(milliseconds.size(), 1U);
}

}  // namespace
}  // namespace tachlyn
