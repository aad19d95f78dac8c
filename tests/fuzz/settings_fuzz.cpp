// Fuzz target: the settings reader and writer on any file content, in memory. Reading never
// fails; what was written reads back as the same values; a second write changes nothing; every
// line that holds no key is kept in its order. One input in 128 also takes the round trip
// through a real file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/settings.h"

namespace {

struct Read {
  tachlyn::Settings settings;
  bool lights_always_on = true;

  friend bool operator==(const Read& a, const Read& b) {
    const auto& x = a.settings;
    const auto& y = b.settings;
    return a.lights_always_on == b.lights_always_on && x.LightHotkey == y.LightHotkey &&
           x.RpmLedBehavior == y.RpmLedBehavior && x.LfsExePath == y.LfsExePath &&
           x.InsimPort == y.InsimPort && x.QuitLfsWithDisplay == y.QuitLfsWithDisplay &&
           x.LoadLfsAtStart == y.LoadLfsAtStart && x.PreventScreensaver == y.PreventScreensaver &&
           x.Language == y.Language;
  }
};

Read ReadText(std::string_view text) {
  Read read;
  read.lights_always_on = tachlyn::ReadSettings(text, read.settings);
  return read;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::abort();
}

// The line that starts at `at`, without its line end and the CRs before it (a CR counts as a
// blank, and a last line without LF may gain one), and where the next one starts.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  const std::size_t lf = std::min(text.find('\n', at), text.size());
  std::string_view line = text.substr(at, lf - at);
  while (line.ends_with('\r'))
    line.remove_suffix(1);
  at = lf + 1;
  return line;
}

// Every line of `before` without '=' (headings, comments, anything unreadable) is in `after`, in
// the same order.
bool KeepsLinesWithoutKeys(std::string_view before, std::string_view after) {
  std::size_t in_after = 0;
  for (std::size_t at = 0; at < before.size();) {
    const std::string_view line = NextLine(before, at);
    if (line.find('=') != std::string_view::npos) continue;
    while (true) {
      if (in_after >= after.size()) return false;
      if (NextLine(after, in_after) == line) break;
    }
  }
  return true;
}

void FileRoundTrip(std::string_view text) {
  static const std::string path = [] {
    std::string folder = "/tmp/tachlyn-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/Tachlyn.ini";
  }();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  Read loaded;
  loaded.lights_always_on = tachlyn::LoadSettings(path, loaded.settings);
  Require(loaded == ReadText(text), "the file reads as its text");
  Require(tachlyn::SaveSettings(path, loaded.settings, loaded.lights_always_on).ok(),
          "the file is saved");
  Read again;
  again.lights_always_on = tachlyn::LoadSettings(path, again.settings);
  Require(again == loaded, "the saved file reads back as the same values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Read read = ReadText(text);
  const std::string written = tachlyn::WriteSettings(text, read.settings, read.lights_always_on);
  Require(ReadText(written) == read, "what was written reads back as the same values");
  Require(tachlyn::WriteSettings(written, read.settings, read.lights_always_on) == written,
          "a second write changes nothing");
  Require(KeepsLinesWithoutKeys(text, written), "every line without a key is kept");
  if (size % 128 == 0) FileRoundTrip(text);
  return 0;
}
