#include "app/win32/settings_folder.h"

#include <shlobj.h>
#include <windows.h>

#include "core/win32/wide_text.h"

namespace tachlyn {

bool FolderWritable(std::string_view folder) {
  // A name of this process alone, gone again when its handle is closed.
  const std::wstring probe =
      win32::Widen(folder) + L"Tachlyn.ini." + std::to_wstring(GetCurrentProcessId()) + L".probe";
  const HANDLE file = CreateFileW(
      probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::string RoamingAppData() {
  PWSTR path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path))) {
    folder = win32::Narrow(path);
  }
  CoTaskMemFree(path);  // owed even when the call failed
  return folder;
}

}  // namespace tachlyn
