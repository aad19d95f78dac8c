/*
 * Reads the log's path from the environment once and returns a function that appends a time stamp
 * to the opened file, or an empty function.
 */
#include "app/win32/paint_log.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace tachlyn {

std::function<void()> PaintLogger() {
  const DWORD length = GetEnvironmentVariableW(L"TACHLYN_PAINT_LOG", nullptr, 0);
  // The length includes the terminating null: 0 means unset, 1 an empty value.
  if (length <= 1) return {};
  std::wstring path(length, L'\0');
  // On success the second call returns the length without the null, so the resize drops it.
  path.resize(GetEnvironmentVariableW(L"TACHLYN_PAINT_LOG", path.data(), length));
  std::FILE* opened = _wfopen(path.c_str(), L"a");
  if (opened == nullptr) return {};
  // Copies of the returned function share this file; the last one destroyed closes it.
  const std::shared_ptr<std::FILE> file(opened, &std::fclose);
  return [file] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(file.get(), "paint %lld\n",
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
    // Written at once: the measurement ends the program by a signal.
    std::fflush(file.get());
  };
}

}  // namespace tachlyn
