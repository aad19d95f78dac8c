// The program's command line: --help, --version and --record FILE, read before the window
// toolkit starts, so that they work without a display. The toolkit's own options (-platform,
// -display, -style, ...) are left to it; any other argument is refused with the usage.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tachlyn {

inline constexpr int kUsageErrorStatus = 2;

struct CommandLineOutcome {
  bool start_dashboard = true;
  // What to write before ending when the dashboard is not started, and the exit status.
  std::string standard_output;
  std::string standard_error;
  int exit_status = 0;
  // --record FILE: every datagram received is written into this file; empty: none.
  std::string record_path;
  // The toolkit's -platform option was given: the user chose the display platform.
  bool platform_argument = false;
};

// Reads the arguments after the program's name.
CommandLineOutcome ReadCommandLine(std::span<const std::string_view> arguments);

}  // namespace tachlyn
