#include "app/win32/win32_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <thread>

#include "app/win32/module_path.h"
#include "core/win32/wide_text.h"

namespace tachlyn {
namespace {

// Long enough for any path Windows accepts.
constexpr std::size_t kPathCapacity = 32768;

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

// The box waits for the user on a thread of its own, so that the caller (the datagram handler)
// goes on at once and no message loop runs inside it. The text counts as shown until the box is
// closed.
void Win32Dialogs::ShowError(std::string_view text) {
  {
    const std::scoped_lock lock(error_boxes_->mutex);
    error_boxes_->texts.emplace_back(text);
  }
  std::thread([boxes = error_boxes_, text = std::string(text), title = title_] {
    MessageBoxW(nullptr, win32::Widen(text).c_str(), title.c_str(), MB_ICONERROR | MB_OK);
    const std::scoped_lock lock(boxes->mutex);
    boxes->texts.erase(std::ranges::find(boxes->texts, text));
  }).detach();
}

bool Win32Dialogs::ErrorShown(std::string_view text) const {
  const std::scoped_lock lock(error_boxes_->mutex);
  return std::ranges::find(error_boxes_->texts, text) != error_boxes_->texts.end();
}

}  // namespace tachlyn
