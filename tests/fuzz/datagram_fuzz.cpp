// Fuzz target: a sequence of datagrams of any length and content through the whole core, with
// the recording view, interleaved with timer ticks and menu clicks.
//
// Input: a series of commands. A byte below 0xF0 starts a datagram whose length is that byte
// (0..239), followed by its bytes; 0xF0..0xF5 fire one of the six timers; 0xF6..0xFF click the
// menu item or picture that the next byte names. Datagrams are told by their bytes alone, so a
// connection started and answered by today's IS_VER reads the rest in today's protocol.
#include <cstddef>
#include <cstdint>
#include <span>

#include "headless/headless_core.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tachlyn::HeadlessCore core;
  core.environment.folder = "/nonexistent/";
  const std::span<const std::uint8_t> input(data, size);
  std::size_t i = 0;
  while (i < input.size()) {
    const std::uint8_t op = input[i++];
    if (op < 0xF0) {
      const std::size_t length = std::min<std::size_t>(op, input.size() - i);
      core.Datagram(input.subspan(i, length));
      i += length;
    } else if (op - 0xF0 < static_cast<int>(tachlyn::kTimerNames.size())) {
      core.Tick(static_cast<tachlyn::Timer>(op - 0xF0));
    } else if (i < input.size()) {
      const std::uint8_t which = input[i++] % (tachlyn::kMenuItemNames.size() + 1);
      if (which == tachlyn::kMenuItemNames.size()) {
        core.app.imgDSClick();
      } else {
        const auto item = static_cast<tachlyn::MenuItem>(which);
        // Quitting only starts the pause; the rest keeps running against the same core.
        core.Click(item);
      }
    }
  }
  return 0;
}
