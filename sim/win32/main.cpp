// LFS.exe on Windows, the simulator stand-in: "/Insim=PORT" opens its InSim port; see kUsage for
// the rest. It reports on standard output how it was started and everything it receives, one
// line each and flushed, as the Linux build does. On Windows alone, "--hang-after MS" makes its
// window stop handling messages MS milliseconds after the start, as a hung simulator does (it
// says "hanging" then), and "--show-after MS" makes it open its window (and its InSim port) only MS
// milliseconds after the start, as a simulator loading its data or a Wine starting a new prefix
// does.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/win32/wide_text.h"
#include "sim/options.h"
#include "sim/standin_core.h"
#include "sim/win32/standin_sockets.h"
#include "sim/win32/standin_window.h"

namespace {

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  return tachlyn::win32::Narrow(path);
}

// The command line as the program's path and its arguments, in UTF-8. The runtime splits it into
// __wargv (and its count __argc) for wmain and wWinMain alike, the program's own path too when a
// start left its blanks unquoted, as the simulator's start does: those pieces are joined again.
std::vector<std::string> Arguments() {
  const std::span wide(__wargv, static_cast<std::size_t>(__argc));
  std::vector<std::string> arguments;
  for (const wchar_t* argument : wide)
    arguments.push_back(tachlyn::win32::Narrow(argument));
  if (arguments.empty()) return {ProgramPath()};
  const std::size_t pieces = tachlyn::standin::PathArguments(arguments, ProgramPath());
  for (std::size_t i = 1; i < pieces; ++i)
    arguments[0] += ' ' + arguments[i];
  arguments.erase(arguments.begin() + 1, arguments.begin() + static_cast<std::ptrdiff_t>(pieces));
  return arguments;
}

// Takes "OPTION MS" out of the arguments; the milliseconds, when it was there.
std::optional<UINT> TakeMilliseconds(std::vector<std::string>& arguments, std::string_view name) {
  const auto option = std::ranges::find(arguments, name);
  if (option == arguments.end() || option + 1 == arguments.end()) return std::nullopt;
  const auto milliseconds = static_cast<UINT>(std::strtoul(option[1].c_str(), nullptr, 10));
  arguments.erase(option, option + 2);
  return milliseconds;
}

// Handles nothing more: the process stays until it is ended from outside.
[[noreturn]] void Hang() {
  std::puts("hanging");
  std::fflush(stdout);
  for (;;)
    Sleep(INFINITE);
}

std::string CurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return tachlyn::win32::Narrow(folder);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  std::vector<std::string> arguments = Arguments();
  const std::optional<UINT> hang_after = TakeMilliseconds(arguments, "--hang-after");
  const std::optional<UINT> show_after = TakeMilliseconds(arguments, "--show-after");
  const auto options = tachlyn::standin::OptionsOrExit(std::span(arguments).subspan(1));
  if (const int* exit_status = std::get_if<int>(&options)) return *exit_status;

  // Lines end in "\n" as on Linux, so that one reader of the log serves both builds.
  _setmode(_fileno(stdout), _O_BINARY);
  tachlyn::standin::PrintStart(GetCurrentProcessId(), CurrentFolder(), arguments);
  if (show_after) Sleep(*show_after);
  tachlyn::standin::StandinCore core(std::get<tachlyn::standin::Options>(options));
  tachlyn::standin::StandinSockets sockets(core);
  if (!sockets.InsimPort().ok()) {
    std::fprintf(stderr, "LFS.exe: InSim port %u: %s\n", unsigned{*core.options().insim_port},
                 sockets.InsimPort().error().c_str());
  }
  const tachlyn::standin::StandinWin32Window window(core, sockets);
  const UINT_PTR hang_timer = hang_after ? SetTimer(nullptr, 0, *hang_after, nullptr) : 0;
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (hang_timer != 0 && message.message == WM_TIMER && message.wParam == hang_timer) Hang();
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
