#include "app/win32/paint_log.h"

#include <windows.h>

#include <chrono>
#include <string>

namespace tachlyn {

std::unique_ptr<PaintLog> PaintLog::FromEnvironment() {
  const DWORD length = GetEnvironmentVariableW(L"TACHLYN_PAINT_LOG", nullptr, 0);
  if (length <= 1) return nullptr;
  std::wstring path(length, L'\0');
  path.resize(GetEnvironmentVariableW(L"TACHLYN_PAINT_LOG", path.data(), length));
  std::FILE* file = _wfopen(path.c_str(), L"a");
  if (file == nullptr) return nullptr;
  return std::make_unique<PaintLog>(file);
}

PaintLog::~PaintLog() { std::fclose(file_); }

void PaintLog::Painted() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(file_, "paint %lld\n",
               static_cast<long long>(std::chrono::nanoseconds(now).count()));
  // Written at once: the measurement ends the program by a signal.
  std::fflush(file_);
}

}  // namespace tachlyn
