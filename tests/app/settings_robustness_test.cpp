// A settings file in any state reads to sensible values without harm, and a save writes the nine
// settings into it while every line that is not one of them stays.
#include <gtest/gtest.h>

#include <string>

#include "app/settings_file.h"
#include "app/temp_folder.h"
#include "support/ini_lines.h"

namespace tachlyn {
namespace {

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

}  // namespace
}  // namespace tachlyn
