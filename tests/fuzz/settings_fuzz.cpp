// Fuzz target: the settings reader and writer on any file content. Reading never fails, and a
// save keeps the file readable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string folder = "/tmp/tachlyn-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/Tachlyn.ini";
  }();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tachlyn::Settings settings;
  const bool lights_always_on = tachlyn::LoadSettings(path, settings);
  if (!tachlyn::SaveSettings(path, settings, lights_always_on).ok()) std::abort();
  tachlyn::Settings again;
  const bool lights_again = tachlyn::LoadSettings(path, again);
  // What was saved reads back as the same values.
  if (lights_again != lights_always_on || again.LightHotkey != settings.LightHotkey ||
      again.RpmLedBehavior != settings.RpmLedBehavior || again.InsimPort != settings.InsimPort ||
      again.Language != settings.Language || again.LfsExePath != settings.LfsExePath) {
    std::abort();
  }
  return 0;
}
