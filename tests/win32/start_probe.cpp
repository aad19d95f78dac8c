// A program for the tests of starting a process: writes its command line and its working folder
// (UTF-8, one a line) and then "end" into started.txt in its working folder.
#include <windows.h>

#include <array>
#include <fstream>
#include <string>

#include "core/win32/wide_text.h"

int wmain() {
  std::array<wchar_t, MAX_PATH> folder{};
  GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
  std::ofstream out("started.txt", std::ios::binary);
  out << tachlyn::win32::Narrow(GetCommandLineW()) << '\n'
      << tachlyn::win32::Narrow(folder.data()) << "\nend\n";
  return 0;
}
