/*
 * Checks settings from single values up to whole files: integers parsed from text, files loaded
 * and saved in a temporary folder, settings read from and written to plain text, and the INI lines
 * underneath. The light switch is not a field of Settings: LoadSettings returns it and
 * SaveSettings takes it as its last argument. Reading falls back to defaults for what it cannot
 * use, and saving edits the existing text, so many tests compare whole files byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/ini_file.h"
#include "app/settings_file.h"
#include "app/temp_folder.h"

namespace tachlyn {
namespace {

using testing::TempFolder;

// Hexadecimal may start with 0x, x or $, after an optional sign: "-0x10" is 16 negated, and
// "xee48" is 61000. Hex digits fill 32 bits as a pattern, so "$FFFFFFFF" is -1, while decimal
// 2147483648 is out of range. Blanks are skipped before the number but not accepted after it.
TEST(ParseProfileInteger, ReadsDecimalAndHexOrNothing) {
  struct Case {
    std::string_view text;
    // Empty is distinct from 0, so a caller can tell a stored zero from text that is no number.
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"61000", 61000},
      {"0x0EE48", 61000},
      {"0XEE48", 61000},
      {"xee48", 61000},
      {"X1f", 31},
      {"$FF", 255},
      {"-1", -1},
      {"+7", 7},
      {"  12", 12},
      {"-0x10", -16},
      {"$FFFFFFFF", -1},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      // Not an integer: the caller's default applies.
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"x", std::nullopt},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {"0x", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"12 ", std::nullopt},
      {"0xG", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseProfileInteger(c.text), c.value) << c.text;
}

// GoogleTest builds a new object for each test, so tests share neither the folder nor the
// settings. Within one test both carry over from step to step.
class SettingsFileTest : public ::testing::Test {
 protected:
  [[nodiscard]] std::string IniPath() const { return folder.Path("Tachlyn.ini"); }
  // Replaces Tachlyn.ini with the text and loads it into the shared settings. The result is the
  // light switch, not whether the load succeeded.
  bool Load(std::string_view text) {
    folder.Write("Tachlyn.ini", text);
    return LoadSettings(IniPath(), settings);
  }

  TempFolder folder;
  Settings settings;
};

// Two fields start away from their defaults, so a load that merely left the fields alone would
// fail here. The true result is the default of the light switch.
TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  settings.LightHotkey = "q";
  settings.Language = 2;
  EXPECT_TRUE(LoadSettings(IniPath(), settings));
  EXPECT_EQ(settings.LightHotkey, "4");
  EXPECT_EQ(settings.RpmLedBehavior, 1);
  EXPECT_EQ(settings.LfsExePath, "");
  EXPECT_EQ(settings.InsimPort, 61000);
  EXPECT_TRUE(settings.QuitLfsWithDisplay);
  EXPECT_TRUE(settings.LoadLfsAtStart);
  EXPECT_FALSE(settings.PreventScreensaver);
  EXPECT_EQ(settings.Language, 0);
}

TEST_F(SettingsFileTest, StoredValuesReadByTheirTypeOrGiveTheDefault) {
  struct Case {
    std::string_view label;
    std::string_view ini;
    // Picks the field under test and widens it to long, so that one table can hold numbers and
    // booleans, the latter as 0 or 1.
    std::function<long(const Settings&)> field;
    long expected;
  };
  const auto port = [](const Settings& s) -> long { return s.InsimPort; };
  const auto type = [](const Settings& s) -> long { return s.RpmLedBehavior; };
  const auto ends = [](const Settings& s) -> long { return s.QuitLfsWithDisplay; };
  const auto load = [](const Settings& s) -> long { return s.LoadLfsAtStart; };
  const auto saver = [](const Settings& s) -> long { return s.PreventScreensaver; };
  const auto language = [](const Settings& s) -> long { return s.Language; };
  // The port is not checked against a range when read. The type keeps one byte: 257 is 0x101 and
  // gives 1, and -1 gives 255. Only the first section of a name is searched, so a Language key in
  // a second [Language] is not found even though the first section lacks it.
  const Case cases[] = {
      {"hex port", "[LFS]\nInsim port=0x0EE48\n", port, 61000},
      {"port 65535 read as stored", "[LFS]\nInsim port=65535\n", port, 65535},
      {"port -1 read as stored", "[LFS]\nInsim port=-1\n", port, -1},
      {"port with text after it", "[LFS]\nInsim port=29999x\n", port, 61000},
      {"type keeps the low 8 bits", "[Behavior of rpm leds]\nType=257\n", type, 1},
      {"type -1 keeps the low 8 bits", "[Behavior of rpm leds]\nType=-1\n", type, 255},
      {"type x is the default", "[Behavior of rpm leds]\nType=x\n", type, 1},
      {"boolean yes is the default", "[LFS]\nEnds with Tachlyn=yes\n", ends, 1},
      {"boolean 2 is true", "[LFS]\nLoad LFS at start=2\n", load, 1},
      {"boolean 0 is false", "[LFS]\nLoad LFS at start=0\n", load, 0},
      {"boolean hex", "[LFS]\nPrevent screensaver=$1\n", saver, 1},
      {"names without regard to case", "[lANGUAGE]\nlanguage=2\n", language, 2},
      {"blanks around name and value", "  [ Language ] \n  Language  =  1  \n", language, 1},
      {"key in another section", "[Lights]\nLanguage=2\n", language, 0},
      {"key before any section", "Language=2\n[Language]\n", language, 0},
      {"first of two sections counts", "[Language]\nX=1\n[Language]\nLanguage=2\n", language, 0},
      {"first of two keys counts", "[Language]\nLanguage=1\nLanguage=2\n", language, 1},
      {"comment is no key", "[Language]\n;Language=2\n", language, 0},
      {"CR LF line ends", "[LFS]\r\nInsim port=1234\r\n", port, 1234},
  };
  for (const Case& c : cases) {
    // Each row starts from the defaults, so no value is left over from the row before.
    settings = Settings{};
    Load(c.ini);
    EXPECT_EQ(c.field(settings), c.expected) << c.label;
  }
}

// A key that is present but empty gives an empty string, not the default "4". Quotes around a
// whole value are dropped when it is read.
TEST_F(SettingsFileTest, StringsAndTheLightSwitch) {
  EXPECT_FALSE(
      Load("[Lights]\nHotkey=\nAlways on=0\n[LFS]\n"
           "Complete path to lfs.exe=\"C:\\Program Files\\LFS\\LFS.exe\"\n"));
  EXPECT_EQ(settings.LightHotkey, "");
  EXPECT_EQ(settings.LfsExePath, "C:\\Program Files\\LFS\\LFS.exe");

  // Strings are cut at 2047 characters, so 3000 letters come back as the first 2047.
  Load("[Lights]\nHotkey=l\n[LFS]\nComplete path to lfs.exe=" + std::string(3000, 'p') + "\n");
  EXPECT_EQ(settings.LightHotkey, "l");
  EXPECT_EQ(settings.LfsExePath, std::string(2047, 'p'));
}

TEST_F(SettingsFileTest, UnreadableFilesGiveDefaultsWithoutHarm) {
  std::string garbage;
  // 7919 is odd, so the low byte runs through all 256 values in every 256 steps, NUL and both line
  // end characters among them.
  for (int i = 0; i < 70000; ++i)
    garbage += static_cast<char>((i * 7919) % 256);
  // About a million nines are no 32-bit integer, even once cut, so the port falls back to 61000.
  const std::string long_line = "[LFS]\nInsim port=" + std::string(1 << 20, '9') + "\n";
  // The last text lacks the closing bracket, so its first line opens no section and the port below
  // it belongs to none.
  for (const std::string& text : {garbage, long_line, std::string("[LFS\nInsim port=1\n")}) {
    settings = Settings{};
    EXPECT_TRUE(Load(text));
    EXPECT_EQ(settings.InsimPort, 61000);
    EXPECT_EQ(settings.LightHotkey, "4");
  }
}

// Every field set here differs from its default except LoadLfsAtStart. Fields not set here, such
// as Protocol and Size, stay on Auto, so a save adds no key for them.
Settings Changed() {
  Settings s;
  s.LightHotkey = "q";
  s.RpmLedBehavior = 3;
  s.LfsExePath = "C:\\LFS\\LFS.exe";
  s.InsimPort = 29999;
  s.QuitLfsWithDisplay = false;
  s.LoadLfsAtStart = true;
  s.PreventScreensaver = true;
  s.Language = 2;
  return s;
}

// The nine keys are eight fields of Settings and the light switch. A new file gets CR LF line ends
// and a blank line between sections.
TEST_F(SettingsFileTest, MissingFileIsCreatedWithAllNineKeys) {
  Settings s;
  s.Language = 1;
  s.LfsExePath = "C:\\LFS\\LFS.exe";
  ASSERT_TRUE(SaveSettings(IniPath(), s, true).ok());
  EXPECT_EQ(folder.Read("Tachlyn.ini"),
            "[Lights]\r\nHotkey=4\r\nAlways on=1\r\n\r\n"
            "[Behavior of rpm leds]\r\nType=1\r\n\r\n"
            "[LFS]\r\nComplete path to lfs.exe=C:\\LFS\\LFS.exe\r\nInsim port=61000\r\n"
            "Ends with Tachlyn=1\r\nLoad LFS at start=1\r\nPrevent screensaver=0\r\n\r\n"
            "[Language]\r\nLanguage=1\r\n");
  // A save goes through this temporary name, which must be gone once it succeeds.
  EXPECT_FALSE(folder.Exists("Tachlyn.ini.tmp"));

  Settings read;
  EXPECT_TRUE(LoadSettings(IniPath(), read));
  EXPECT_EQ(read.LfsExePath, s.LfsExePath);
  EXPECT_EQ(read.Language, 1);
}

// A changed line keeps the spelling of its name but loses its blanks: "  HOTKEY = 4" becomes
// "HOTKEY=q". Only the first key in the first matching section changes, the same one that reading
// uses, so "Insim port=5" and the second [Language] stay. Missing keys go after the last line of
// their section that is not blank, and a missing section goes to the end after a blank line.
TEST_F(SettingsFileTest, SaveChangesOnlyTheNineKeysAndKeepsEveryOtherByte) {
  // LF line ends, comments, unknown sections and keys, odd spelling and blanks, a duplicate
  // section, a key missing from its section, a last line without a line end.
  const std::string before =
      "; written by hand\n"
      "[Other]\n"
      "Hotkey=x\n"
      "\n"
      "[lights]\n"
      "  HOTKEY = 4\n"
      "; lamp\n"
      "Colour=red\n"
      "\n"
      "[LFS]\n"
      "Insim port=61000\n"
      "Unknown key=7\n"
      "Insim port=5\n"
      "[Language]\n"
      "Language=1\n"
      "[Language]\n"
      "Language=1";
  folder.Write("Tachlyn.ini", before);
  // The false is the light switch and becomes the added line "Always on=0".
  ASSERT_TRUE(SaveSettings(IniPath(), Changed(), false).ok());
  EXPECT_EQ(folder.Read("Tachlyn.ini"),
            "; written by hand\n"
            "[Other]\n"
            "Hotkey=x\n"
            "\n"
            "[lights]\n"
            "HOTKEY=q\n"
            "; lamp\n"
            "Colour=red\n"
            "Always on=0\n"
            "\n"
            "[LFS]\n"
            "Insim port=29999\n"
            "Unknown key=7\n"
            "Insim port=5\n"
            "Complete path to lfs.exe=C:\\LFS\\LFS.exe\n"
            "Ends with Tachlyn=0\n"
            "Load LFS at start=1\n"
            "Prevent screensaver=1\n"
            "[Language]\n"
            "Language=2\n"
            "[Language]\n"
            "Language=1\n"
            "\n"
            "[Behavior of rpm leds]\n"
            "Type=3\n");
}

// The first save may add missing keys and sections. Saving what was then read back must give the
// same bytes, or the file would grow or shift with every save.
TEST_F(SettingsFileTest, SavingAgainChangesNothing) {
  const std::string before = "[x]\r\na=1\r\n[Lights]\r\nHotkey=q\r\n;c\r\n\r\n[y]\r\n";
  folder.Write("Tachlyn.ini", before);
  ASSERT_TRUE(SaveSettings(IniPath(), Changed(), true).ok());
  const std::string once = folder.Read("Tachlyn.ini");
  EXPECT_TRUE(
      once.starts_with("[x]\r\na=1\r\n[Lights]\r\nHotkey=q\r\n;c\r\nAlways on=1\r\n\r\n[y]\r\n"));
  EXPECT_EQ(once.find("\n\n"), std::string::npos) << "CR LF kept for added lines";

  Settings read;
  EXPECT_TRUE(LoadSettings(IniPath(), read));
  ASSERT_TRUE(SaveSettings(IniPath(), read, true).ok());
  EXPECT_EQ(folder.Read("Tachlyn.ini"), once);
}

// The steps share one path, so their order matters: the folder standing at Tachlyn.ini must be
// removed before a file can be written there.
TEST_F(SettingsFileTest, FailedSaveLeavesEverythingAsItWas) {
  // The settings path is a folder.
  std::filesystem::create_directories(IniPath());
  Status status = SaveSettings(IniPath(), Changed(), true);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error().find("Tachlyn.ini"), std::string::npos) << status.error();
  EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
  std::filesystem::remove(IniPath());

  // The temporary file cannot be written: the old file keeps its bytes.
  folder.Write("Tachlyn.ini", "[Lights]\nHotkey=4\n");
  // A folder with the temporary file's name blocks its creation. The failed save must not clear
  // that folder away either, since it did not create it.
  std::filesystem::create_directories(folder.Path("Tachlyn.ini.tmp"));
  EXPECT_FALSE(SaveSettings(IniPath(), Changed(), true).ok());
  EXPECT_EQ(folder.Read("Tachlyn.ini"), "[Lights]\nHotkey=4\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("Tachlyn.ini.tmp")));

  // Too large to be a settings file: it reads as defaults and is never overwritten.
  const std::string huge = "[LFS]\nInsim port=1\n" + std::string(17 << 20, '\n');
  // The port stands at the very start of the file, yet the default is read: a file over the size
  // limit is not read even in part.
  EXPECT_TRUE(Load(huge));
  EXPECT_EQ(settings.InsimPort, 61000);
  EXPECT_FALSE(SaveSettings(IniPath(), Changed(), true).ok());
  EXPECT_EQ(folder.Read("Tachlyn.ini"), huge);

  // The folder does not exist: nothing is created.
  const std::string missing = folder.Path("gone/Tachlyn.ini");
  EXPECT_FALSE(SaveSettings(missing, Changed(), true).ok());
  EXPECT_FALSE(folder.Exists("gone"));
}

TEST(InsimProtocolSetting, ReadInAnyCaseAndAutoWhenMissingOrUnknown) {
  struct Case {
    const char* text;
    InsimProtocol expected;
  };
  const Case cases[] = {
      {"", InsimProtocol::Auto},
      {"[LFS]\nInSim protocol=today\n", InsimProtocol::Today},
      {"[lfs]\ninsim PROTOCOL=OLD\n", InsimProtocol::Old},
      {"[LFS]\nInSim protocol=auto\n", InsimProtocol::Auto},
      {"[LFS]\nInSim protocol=modern\n", InsimProtocol::Auto},
      {"[Lights]\nInSim protocol=today\n", InsimProtocol::Auto},
  };
  for (const Case& c : cases) {
    Settings settings;
    // Starts away from Auto, so the rows that expect Auto show that reading sets the field even
    // when the key is missing or unknown.
    settings.Protocol = InsimProtocol::Old;
    ReadSettings(c.text, settings);
    EXPECT_EQ(settings.Protocol, c.expected) << c.text;
  }
}

// Auto adds no key to a file without one. Where the key exists it is always rewritten, so
// "modern", which reads as Auto, becomes "auto".
TEST(InsimProtocolSetting, WrittenOnceForcedOrWhenTheFileHasTheKey) {
  // Returns the line from the key's name up to its line end, or "(none)" when the key is absent.
  // Without a line end, substr stops at the end of the text.
  const auto written = [](std::string_view old_text, InsimProtocol protocol) {
    Settings settings;
    settings.Protocol = protocol;
    const std::string text = WriteSettings(old_text, settings, true);
    const auto at = text.find("InSim protocol=");
    return at == std::string::npos ? std::string("(none)")
                                   : text.substr(at, text.find_first_of("\r\n", at) - at);
  };
  EXPECT_EQ(written("", InsimProtocol::Auto), "(none)");
  EXPECT_EQ(written("", InsimProtocol::Today), "InSim protocol=today");
  EXPECT_EQ(written("[LFS]\nInSim protocol=modern\n", InsimProtocol::Auto), "InSim protocol=auto");
  EXPECT_EQ(written("[LFS]\nInSim protocol=old\n", InsimProtocol::Old), "InSim protocol=old");
}

// Each row reads its text, then saves the chosen size into that same text. A size outside the
// list, such as 175, reads as Auto and is replaced by "auto" because the key is there. A Size key
// in [LFS] does not count, so Auto adds nothing.
TEST(SizeSetting, ReadAsAutoOrOneOfTheSizesAndWrittenOnceChosen) {
  struct Case {
    const char* text;
    StripSize read;
    StripSize chosen;
    const char* written;  // the value saved, "(none)" for no key
  };
  const Case cases[] = {
      {"", StripSize::Auto, StripSize::Auto, "(none)"},
      {"", StripSize::Auto, StripSize::Percent200, "200"},
      {"[Display]\nSize=150\n", StripSize::Percent150, StripSize::Percent125, "125"},
      {"[display]\nsize=100\n", StripSize::Percent100, StripSize::Auto, "auto"},
      {"[Display]\nSize=175\n", StripSize::Auto, StripSize::Auto, "auto"},
      {"[Display]\nSize=big\n", StripSize::Auto, StripSize::Percent150, "150"},
      {"[LFS]\nSize=150\n", StripSize::Auto, StripSize::Auto, "(none)"},
  };
  for (const Case& c : cases) {
    Settings settings;
    // No row expects 200 to be read, so each one shows that reading sets the field.
    settings.Size = StripSize::Percent200;
    ReadSettings(c.text, settings);
    EXPECT_EQ(settings.Size, c.read) << c.text;
    settings.Size = c.chosen;
    // Parsing the result again finds the value by section and key, whatever its place or line end.
    const IniFile file = IniFile::Parse(WriteSettings(c.text, settings, true));
    const auto saved = file.Value("Display", "Size");
    EXPECT_EQ(saved ? std::string(*saved) : std::string("(none)"), c.written) << c.text;
  }
}

// Reading trims blanks and drops quotes, so values such as " blanks " or "quoted" would come back
// changed if they were written bare. SetValue has to write them in a form that survives this.
TEST(IniFile, EveryValueReadsBackAsWritten) {
  IniFile file = IniFile::Parse("[A]\nk=1\n");
  for (const std::string_view value :
       {"", "plain", " blanks ", R"("quoted")", "'single'", "\"", "a\r", R"(""twice"")", "x=y"}) {
    file.SetValue("A", "k", value);
    EXPECT_EQ(file.Value("A", "k"), value) << file.Text();
  }
}

// The value is cut at its first line break. Written whole, it would add a section [B] with a key x
// to the file.
TEST(IniFile, ValueWithLineBreakStaysOnItsLine) {
  IniFile file = IniFile::Parse("[A]\nk=1\n");
  file.SetValue("A", "k", "2\n[B]\nx=3");
  EXPECT_EQ(file.Text(), "[A]\nk=2\n");
}

}  // namespace
}  // namespace tachlyn
