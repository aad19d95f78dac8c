#include "app/win32/single_instance.h"

#include <array>
#include <string_view>

namespace tachlyn {
namespace {

// In the session's own namespace: each signed-in user at the screen has one strip.
constexpr const wchar_t* kMutexName = L"Local\\Tachlyn.Dashboard";
struct Search {
  const wchar_t* window_class;
  const wchar_t* mark;
  HWND found = nullptr;
};

BOOL CALLBACK TakeMarked(HWND window, LPARAM search_address) {
  auto& search = *reinterpret_cast<Search*>(search_address);
  std::array<wchar_t, 64> name{};
  if (GetPropW(window, search.mark) == nullptr ||
      GetClassNameW(window, name.data(), static_cast<int>(name.size())) == 0 ||
      std::wstring_view(name.data()) != search.window_class) {
    return TRUE;
  }
  search.found = window;
  return FALSE;
}

}  // namespace

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
  // Refused access means the name is held by a copy of another user in the same session.
  first_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

HWND FindStrip(const wchar_t* window_class, const wchar_t* mark) {
  Search search{window_class, mark};
  EnumWindows(&TakeMarked, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void BringToFront(const wchar_t* window_class, const wchar_t* mark) {
  const HWND running = FindStrip(window_class, mark);
  if (running == nullptr) return;
  // A program the user has just started may hand the foreground to another.
  SetForegroundWindow(running);
}

}  // namespace tachlyn
