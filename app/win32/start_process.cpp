// Starting the simulator on Windows: CreateProcessA runs the named program itself, so no part
// of a path with blanks can be taken for another program.
#include "app/start_process.h"

#include <windows.h>

#include <string>

namespace tachlyn {
namespace {

constexpr DWORD kIdleWaitMilliseconds = 3000;

}  // namespace

bool StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                              std::string_view folder) {
  const std::string application(program);
  std::string arguments(command_line);  // CreateProcessA may write into this buffer
  const std::string directory(folder);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessA(
          application.c_str(), arguments.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
          nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &process) == FALSE) {
    return false;
  }
  // The outcome of the wait does not matter: the simulator is started either way.
  WaitForInputIdle(process.hProcess, kIdleWaitMilliseconds);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

}  // namespace tachlyn
