// Fuzz target: the settings reader and writer on any file content, in memory. Reading never
// fails; what was written reads back as the same values; a second write changes nothing; every
// line that sets none of the program's keys is kept in its order. One input in 128 also takes the
// round trip through a real file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "app/settings_file.h"
#include "support/ini_lines.h"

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
           x.Language == y.Language && x.Protocol == y.Protocol &&
           x.SecondScreen.On == y.SecondScreen.On && x.SecondScreen.Port == y.SecondScreen.Port &&
           x.SecondScreen.Address == y.SecondScreen.Address &&
           x.SecondScreen.Token == y.SecondScreen.Token;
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
  Require(tachlyn::testing::KeepsForeignLines(text, written), "every foreign line is kept");
  if (size % 128 == 0) FileRoundTrip(text);
  return 0;
}
