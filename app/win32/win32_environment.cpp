#include "app/win32/win32_environment.h"

#include <windows.h>

#include <array>
#include <system_error>

#include "app/replace_file.h"
#include "app/settings_file.h"
#include "app/settings_place.h"
#include "app/start_process.h"
#include "app/win32/module_path.h"
#include "app/win32/settings_folder.h"
#include "core/win32/wide_text.h"

namespace tachlyn {
namespace {

char LocaleDecimalSeparator() {
  std::array<wchar_t, 8> separator{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                     static_cast<int>(separator.size()));
  // The length counts the closing zero. A separator of several characters, or one outside ASCII,
  // cannot stand in the core's one-byte texts: the point does.
  return length == 2 && separator[0] < 0x80 ? static_cast<char>(separator[0]) : '.';
}

}  // namespace

LocalTime Win32Clock::Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

Win32Environment::Win32Environment()
    : decimal_separator_(LocaleDecimalSeparator()), file_code_page_(FileCodePageOf(GetACP())) {}

std::string Win32Environment::ExecutableFolder() {
  std::wstring path = ModulePath();
  path.erase(path.find_last_of(L"\\/") + 1);
  return win32::Narrow(path);
}

std::string Win32Environment::SettingsFolder() {
  const std::string executable_folder = ExecutableFolder();
  const bool file_beside = FileExists(SettingsFilePath(executable_folder));
  const std::string app_data = file_beside ? std::string() : RoamingAppData();
  return ChooseWindowsSettingsFolder({
      .executable_folder = executable_folder,
      .file_beside_executable = file_beside,
      .executable_folder_writable = !file_beside && FolderWritable(executable_folder),
      .app_data = app_data,
  });
}

bool Win32Environment::FileExists(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(win32::Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

ProcessStart Win32Environment::StartProcess(std::string_view program, std::string_view command_line,
                                            std::string_view folder) {
  return StartProcessWithoutShell(program, command_line, folder);
}

// The settings' own folder in the application data folder is made by the first save.
Status Win32Environment::SaveFile(const std::string& path, std::string_view text,
                                  FileReaders readers) {
  const std::string folder = path.substr(0, path.find_last_of("\\/") + 1);
  if (!folder.empty() && CreateDirectoryW(win32::Widen(folder).c_str(), nullptr) == FALSE) {
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) {
      return Status::Failed(folder + ": " +
                            std::system_category().message(static_cast<int>(error)));
    }
  }
  return ReplaceFileContents(path, text, readers);
}

const CodePage& Win32Environment::FileCodePage() {
  if (file_code_page_) return *file_code_page_;
  return Utf8CodePage();
}

void Win32Environment::WriteStandardError(std::string_view line) {
  // A program without a console has standard error only when its starter handed it one.
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  // In one piece, so that the line stays whole where other programs write to the same place.
  const std::string whole = std::string(line) + "\r\n";
  DWORD written = 0;
  WriteFile(error, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}

void Win32Environment::Terminate() { PostQuitMessage(0); }

}  // namespace tachlyn
