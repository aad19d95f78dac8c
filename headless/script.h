// The headless driver's script: one event a line (blank lines and lines starting with # are
// skipped); every `dump` prints the state as one JSON object on one line.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "core/status.h"
#include "headless/headless_core.h"

namespace tachlyn {

// Runs every event of the script. Stops at the first bad line and fails with its error, naming
// the line.
Status RunScript(std::istream& script, HeadlessCore& core, std::ostream& out);

// Bytes as the script and the dump write them: two lower-case hex digits each.
std::string HexOf(std::span<const std::uint8_t> bytes);

// The dump: components, datagrams sent and platform calls since the last dump.
std::string DumpJson(HeadlessCore& core);

}  // namespace tachlyn
