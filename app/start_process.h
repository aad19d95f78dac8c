// Starts a program without a shell, as the system does it: the program path, the whole command
// line, the working folder; waits until the new process is idle, at most 3000 ms.
#pragma once

#include <string_view>

#include "core/ports.h"

namespace tachlyn {

ProcessStart StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                                      std::string_view folder);

}  // namespace tachlyn
