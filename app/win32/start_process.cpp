// Starting the simulator on Windows: CreateProcessW runs the named program itself, so no part of
// a path with blanks can be taken for another program. The UTF-8 paths become UTF-16, so that a
// path outside the system's 8-bit code page still names its file.
#include "app/start_process.h"

#include <windows.h>

#include <string>

#include "core/win32/refusals.h"
#include "core/win32/wide_text.h"

namespace tachlyn {
namespace {

constexpr DWORD kIdleWaitMilliseconds = 3000;

// The command line with its leading program path in quotes when the path has blanks: the
// started program splits its command line at blanks outside quotes, and would otherwise read
// "C:\Live for Speed\LFS.exe" as three arguments.
std::string QuotedProgram(std::string_view program, std::string_view command_line) {
  if (!command_line.starts_with(program) || program.find_first_of(" \t") == std::string::npos) {
    return std::string(command_line);
  }
  return '"' + std::string(program) + '"' + std::string(command_line.substr(program.size()));
}

}  // namespace

// A program set to run as administrator is not started through the elevation prompt
// (ShellExecuteEx "runas"): a dashboard that raises prompts on its own is no help in a race. The
// caller tells the user instead.
ProcessStart StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                                      std::string_view folder) {
  const std::wstring application = win32::Widen(program);
  // CreateProcessW may write into the command line.
  std::wstring arguments = win32::Widen(QuotedProgram(program, command_line));
  const std::wstring directory = win32::Widen(folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessW(
          application.c_str(), arguments.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
          nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &process) == FALSE) {
    return win32::FailedStart(GetLastError());
  }
  // The outcome of the wait does not matter: the simulator is started either way.
  WaitForInputIdle(process.hProcess, kIdleWaitMilliseconds);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ProcessStart::Started;
}

}  // namespace tachlyn
