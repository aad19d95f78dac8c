/*
 * Turns the text of the settings file into a Settings value and back. For a load the file is read
 * whole, parsed and looked up key by key, with a default for what is absent or unusable. For a
 * save the file is read again, the values are set into that text, and the result goes to the
 * writer the caller supplies. Both directions use the same section and key names, so a value is
 * found again where it was stored.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/ini_file.h"
#include "app/replace_file.h"
#include "app/second_screen_links.h"
#include "app/settings_encoding.h"
#include "core/cp1252.h"
#include "core/utf8_path.h"

namespace tachlyn {
namespace {

struct Key {
  std::string_view section;
  std::string_view name;
};

// These names are the format of the file. With one changed, existing files would read as the
// default for that setting, and the next save would leave the old line in place beside the new
// one.
constexpr Key kHotkey{"Lights", "Hotkey"};
constexpr Key kAlwaysOn{"Lights", "Always on"};
constexpr Key kType{"Behavior of rpm leds", "Type"};
constexpr Key kLfsExePath{"LFS", "Complete path to lfs.exe"};
constexpr Key kInsimPort{"LFS", "Insim port"};
constexpr Key kEndsWithTachlyn{"LFS", "Ends with Tachlyn"};
constexpr Key kLoadAtStart{"LFS", "Load LFS at start"};
constexpr Key kPreventScreensaver{"LFS", "Prevent screensaver"};
constexpr Key kLanguage{"Language", "Language"};
constexpr Key kInsimProtocol{"LFS", "InSim protocol"};
constexpr Key kSize{"Display", "Size"};
constexpr Key kSecondScreenOn{"Second screen", "On"};
constexpr Key kSecondScreenPort{"Second screen", "Port"};
constexpr Key kSecondScreenAddress{"Second screen", "Address"};
constexpr Key kSecondScreenToken{"Second screen", "Token"};
// WriteSettings searches this list to learn whether a file already has the section; a key missing
// here would not count.
constexpr std::array<Key, 4> kSecondScreenKeys = {kSecondScreenOn, kSecondScreenPort,
                                                  kSecondScreenAddress, kSecondScreenToken};

struct ProtocolName {
  InsimProtocol protocol;
  std::string_view name;
};
constexpr std::array<ProtocolName, 3> kProtocolNames = {{
    {InsimProtocol::Auto, "auto"},
    {InsimProtocol::Old, "old"},
    {InsimProtocol::Today, "today"},
}};

// The setting a stored name stands for, in any case; an unknown name is auto.
InsimProtocol ProtocolNamed(std::string_view stored) {
  std::string name(stored);
  // Lowered before the comparison, so the table's names must be lower case: "OLD" becomes "old"
  // and matches. The parameter is unsigned because tolower is undefined for a negative char.
  std::ranges::transform(name, name.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const ProtocolName& entry : kProtocolNames) {
    if (entry.name == name) return entry.protocol;
  }
  return InsimProtocol::Auto;
}

std::string_view NameOf(InsimProtocol protocol) {
  // The search result is used without a check, so each protocol that can be saved needs an entry
  // in the table.
  return std::ranges::find(kProtocolNames, protocol, &ProtocolName::protocol)->name;
}

// The size as stored: "auto" or the percent; anything else is auto.
StripSize SizeNamed(std::string_view stored) {
  for (const StripSizeChoice& choice : kStripSizes) {
    // Percent 0 marks the automatic size and is skipped, so a stored "0" ends as Auto below. The
    // match is exact: a percent with a leading zero or a "%" sign is Auto too.
    if (choice.percent != 0 && stored == std::to_string(choice.percent)) return choice.size;
  }
  return StripSize::Auto;
}

std::string NameOf(StripSize size) {
  const int percent = std::ranges::find(kStripSizes, size, &StripSizeChoice::size)->percent;
  return percent == 0 ? std::string("auto") : std::to_string(percent);
}

// The most characters of a string value read; the rest of a longer one is cut off.
constexpr std::size_t kMaxStringLength = 2047;
// A larger file is no settings file: it reads as all defaults and is never overwritten.
constexpr std::uintmax_t kMaxFileSize = 16U << 20U;

// A save may create a Missing file but must refuse an Unreadable one, since its other lines could
// not be carried over.
enum class FileState : std::uint8_t { Missing, Read, Unreadable };

struct FileText {
  FileState state = FileState::Missing;
  std::string text;
  std::string problem;  // why an unreadable file cannot be read
};

FileText Unreadable(std::string problem) { return {FileState::Unreadable, {}, std::move(problem)}; }

FileText ReadFile(const std::string& utf8_path) {
  const std::filesystem::path path = PathFromUtf8(utf8_path);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before the error code, which the library may set for a missing file as well; the other
  // way round, a first start without a file would count as unreadable.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return Unreadable(error.message());
  if (std::filesystem::is_directory(status)) {
    return Unreadable(std::make_error_code(std::errc::is_a_directory).message());
  }
  if (!std::filesystem::is_regular_file(status)) return Unreadable("not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return Unreadable(error.message());
  if (size > kMaxFileSize) return Unreadable("too large for a settings file");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows here as the fail state of the input. An empty file sets that state on the
  // output stream only, so it still counts as read, with empty text.
  if (!in) return Unreadable("cannot be read");
  return {FileState::Read, std::move(text).str(), {}};
}

class Reader {
 public:
  Reader(std::string_view text, const CodePage& code_page)
      : file_(IniFile::Parse(text)), code_page_(code_page) {}

  [[nodiscard]] std::string String(Key key, std::string_view fallback) const {
    const auto value = file_.Value(key.section, key.name);
    if (!value) return std::string(fallback);
    // Converted first and cut afterwards, so the limit applies to the UTF-8 text and not to the
    // stored bytes.
    return std::string(Utf8Prefix(TextFromFile(*value, code_page_), kMaxStringLength));
  }
  [[nodiscard]] std::int32_t Integer(Key key, std::int32_t fallback) const {
    const auto value = file_.Value(key.section, key.name);
    return value ? ParseProfileInteger(*value).value_or(fallback) : fallback;
  }
  [[nodiscard]] bool Boolean(Key key, bool fallback) const {
    // Any integer other than 0 is true; a missing key or a value that is no integer gives the
    // fallback.
    return Integer(key, fallback ? 1 : 0) != 0;
  }
  [[nodiscard]] InsimProtocol Protocol(Key key) const { return ProtocolNamed(String(key, "auto")); }
  [[nodiscard]] SecondScreenSettings SecondScreen() const {
    SecondScreenSettings second_screen;
    second_screen.On = Boolean(kSecondScreenOn, false);
    if (const auto port = file_.Value(kSecondScreenPort.section, kSecondScreenPort.name)) {
      // A stored 70000 is out of range: Port keeps its default and UnusablePort gets the text
      // "70000", which SecondScreenSwitch::StartUp reports and clears. With no Port key at all,
      // UnusablePort stays empty and nothing is reported.
      if (const auto number = ParsePort(*port)) {
        second_screen.Port = *number;
      } else {
        second_screen.UnusablePort = String(kSecondScreenPort, {});
      }
    }
    second_screen.Address = String(kSecondScreenAddress, {});
    second_screen.Token = String(kSecondScreenToken, {});
    return second_screen;
  }

 private:
  IniFile file_;
  const CodePage& code_page_;
};

std::string_view Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

bool ReadSettings(std::string_view text, Settings& settings, const CodePage& code_page) {
  const Reader read(text, code_page);
  // Fallbacks come from a fresh Settings, not from the one passed in, so a value it held before
  // the call does not survive a missing key.
  const Settings defaults;
  settings.LightHotkey = read.String(kHotkey, defaults.LightHotkey);
  // Only the low 8 bits count: a stored 257 reads as 1.
  settings.RpmLedBehavior = static_cast<std::uint8_t>(read.Integer(kType, defaults.RpmLedBehavior));
  settings.LfsExePath = read.String(kLfsExePath, defaults.LfsExePath);
  settings.InsimPort = read.Integer(kInsimPort, defaults.InsimPort);
  settings.QuitLfsWithDisplay = read.Boolean(kEndsWithTachlyn, defaults.QuitLfsWithDisplay);
  settings.LoadLfsAtStart = read.Boolean(kLoadAtStart, defaults.LoadLfsAtStart);
  settings.PreventScreensaver = read.Boolean(kPreventScreensaver, defaults.PreventScreensaver);
  const bool lights_always_on = read.Boolean(kAlwaysOn, true);
  settings.Language = read.Integer(kLanguage, defaults.Language);
  settings.Protocol = read.Protocol(kInsimProtocol);
  settings.Size = SizeNamed(read.String(kSize, "auto"));
  settings.SecondScreen = read.SecondScreen();
  return lights_always_on;
}

bool LoadSettings(const std::string& path, Settings& settings, const CodePage& code_page) {
  // The state is ignored here: a missing and an unreadable file both have empty text and load as
  // defaults. SaveSettings reads the file again and reports the unreadable one.
  return ReadSettings(ReadFile(path).text, settings, code_page);
}

std::string WriteSettings(std::string_view old_text, const Settings& settings,
                          bool lights_always_on, const CodePage& code_page) {
  // Starting from the old text is what keeps lines this program does not know.
  IniFile file = IniFile::Parse(old_text);
  const auto set = [&file, &code_page](Key key, std::string_view value) {
    file.SetValue(key.section, key.name, TextForFile(value, code_page));
  };
  set(kHotkey, settings.LightHotkey);
  set(kAlwaysOn, Flag(lights_always_on));
  set(kType, std::to_string(settings.RpmLedBehavior));
  set(kLfsExePath, settings.LfsExePath);
  set(kInsimPort, std::to_string(settings.InsimPort));
  set(kEndsWithTachlyn, Flag(settings.QuitLfsWithDisplay));
  set(kLoadAtStart, Flag(settings.LoadLfsAtStart));
  set(kPreventScreensaver, Flag(settings.PreventScreensaver));
  set(kLanguage, std::to_string(settings.Language));
  // A file without the key gets it only once the protocol is forced.
  if (settings.Protocol != InsimProtocol::Auto ||
      file.Value(kInsimProtocol.section, kInsimProtocol.name)) {
    set(kInsimProtocol, NameOf(settings.Protocol));
  }
  // Likewise the size, once one other than auto is chosen.
  if (settings.Size != StripSize::Auto || file.Value(kSize.section, kSize.name)) {
    set(kSize, NameOf(settings.Size));
  }
  // The section appears once the second screen has been switched on (or set by hand).
  const SecondScreenSettings& second_screen = settings.SecondScreen;
  // One key found is enough for all four to be written. Switching the second screen off leaves its
  // token in the settings, so the section goes on being updated, with On as 0.
  if (second_screen != SecondScreenSettings{} ||
      std::ranges::any_of(kSecondScreenKeys, [&file](Key key) {
        return file.Value(key.section, key.name).has_value();
      })) {
    set(kSecondScreenOn, Flag(second_screen.On));
    set(kSecondScreenPort, std::to_string(second_screen.Port));
    set(kSecondScreenAddress, second_screen.Address);
    set(kSecondScreenToken, second_screen.Token);
  }
  return file.Text();
}

Status SaveSettings(const std::string& path, const Settings& settings, bool lights_always_on,
                    const CodePage& code_page, const FileWriter& write) {
  // Read anew at each save, so that other lines edited while the program runs are kept. A missing
  // file gives empty text, from which a new file is built.
  const FileText old = ReadFile(path);
  if (old.state == FileState::Unreadable) return Status::Failed(path + ": " + old.problem);
  // Decided by the token and not by On, because the token is still in the file after the second
  // screen is switched off.
  const FileReaders readers =
      settings.SecondScreen.Token.empty() ? FileReaders::AsBefore : FileReaders::OwnerOnly;
  return write(path, WriteSettings(old.text, settings, lights_always_on, code_page), readers);
}

}  // namespace tachlyn
