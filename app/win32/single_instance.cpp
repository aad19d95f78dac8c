#include "app/win32/single_instance.h"

namespace tachlyn {
namespace {

// In the session's own namespace: each signed-in user at the screen has one strip.
constexpr const wchar_t* kMutexName = L"Local\\Tachlyn.Dashboard";

}  // namespace

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
  // Refused access means the name is held by a copy of another user in the same session.
  first_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

void BringToFront(const wchar_t* window_class) {
  const HWND running = FindWindowW(window_class, nullptr);
  if (running == nullptr) return;
  // A program the user has just started may hand the foreground to another.
  SetForegroundWindow(running);
}

}  // namespace tachlyn
