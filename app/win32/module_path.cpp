#include "app/win32/module_path.h"

#include <windows.h>

namespace tachlyn {

std::wstring ModulePath() {
  // A path longer than the buffer is cut to its size: then the buffer grows and it is read again.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace tachlyn
