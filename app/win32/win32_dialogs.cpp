#include "app/win32/win32_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <chrono>

#include "app/win32/module_path.h"
#include "core/win32/wide_text.h"

namespace tachlyn {
namespace {

// Long enough for any path Windows accepts.
constexpr std::size_t kPathCapacity = 32768;
// How often the boxes left at the end are pressed again until their threads have ended: a box
// may only just be opening, and under Wine a pressed box takes 2-3 s to return.
constexpr auto kClosePoll = std::chrono::milliseconds(20);

// The file name of the executable without its extension.
std::wstring ProgramName() {
  std::wstring path = ModulePath();
  path.erase(0, path.find_last_of(L"\\/") + 1);
  return path.substr(0, path.rfind(L'.'));
}

// The filter of the file-open dialog: its name and its pattern, each ended by a zero, and a zero
// after the last pair.
std::wstring DialogFilter(FileFilter filter) {
  return win32::Widen(filter.name) + L'\0' + win32::Widen(filter.pattern) + L'\0' + L'\0';
}

}  // namespace

Win32Dialogs::Win32Dialogs(HWND owner) : owner_(owner), title_(ProgramName()) {}

Answer Win32Dialogs::Inform(std::string_view text, Buttons buttons) {
  const UINT type = MB_ICONINFORMATION | (buttons == Buttons::Ok ? MB_OK : MB_YESNO);
  switch (MessageBoxW(owner_, win32::Widen(text).c_str(), title_.c_str(), type)) {
    case IDOK:
      return Answer::Ok;
    case IDYES:
      return Answer::Yes;
    case IDNO:
      return Answer::No;
    default:
      return Answer::Closed;
  }
}

std::optional<std::string> Win32Dialogs::OpenFile(std::string_view title,
                                                  std::string_view default_ext, FileFilter filter) {
  const std::wstring wide_title = win32::Widen(title);
  const std::wstring extension = win32::Widen(default_ext);
  const std::wstring filters = DialogFilter(filter);
  std::wstring path(kPathCapacity, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = wide_title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  // The working folder stays as it was: the program never depends on it.
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (GetOpenFileNameW(&dialog) == FALSE) return std::nullopt;
  path.resize(path.find(L'\0'));
  return win32::Narrow(path);
}

Win32Dialogs::~Win32Dialogs() {
  closing_ = true;
  const std::scoped_lock lock(mutex_);
  for (ErrorBox& box : error_boxes_) {
    // OK pressed in every window of the box's thread, until the thread has left its box.
    while (!box.closed) {
      if (const DWORD thread = box.thread_id; thread != 0) {
        EnumThreadWindows(
            thread,
            [](HWND window, LPARAM) {
              PostMessageW(window, WM_COMMAND, IDOK, 0);
              return TRUE;
            },
            0);
      }
      std::this_thread::sleep_for(kClosePoll);
    }
    box.thread.join();
  }
}

// The box waits for the user on a thread of its own, so that the caller (the datagram handler)
// goes on at once and no message loop runs inside it. The text counts as shown until the box is
// closed.
void Win32Dialogs::ShowError(std::string_view text) {
  const std::scoped_lock lock(mutex_);
  ForgetClosedBoxes();
  ErrorBox& box = error_boxes_.emplace_back(text);
  box.thread = std::jthread([this, &box] { ShowErrorBox(box); });
}

void Win32Dialogs::ShowErrorBox(ErrorBox& box) const {
  box.thread_id = GetCurrentThreadId();
  // A box that would open while the dialogs close is not shown at all.
  if (!closing_) {
    MessageBoxW(nullptr, win32::Widen(box.text).c_str(), title_.c_str(), MB_ICONERROR | MB_OK);
  }
  box.closed = true;
}

void Win32Dialogs::ForgetClosedBoxes() {
  std::erase_if(error_boxes_, [](ErrorBox& box) {
    if (!box.closed) return false;
    box.thread.join();
    return true;
  });
}

bool Win32Dialogs::ErrorShown(std::string_view text) const {
  const std::scoped_lock lock(mutex_);
  return std::ranges::any_of(
      error_boxes_, [text](const ErrorBox& box) { return !box.closed && box.text == text; });
}

}  // namespace tachlyn
