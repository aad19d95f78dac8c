// The local clock and the environment of the running program, on the Win32 API.
#pragma once

#include <optional>

#include "app/win32/ansi_code_page.h"
#include "core/ports.h"

namespace tachlyn {

class Win32Clock final : public Clock {
 public:
  [[nodiscard]] LocalTime Now() override;
};

class Win32Environment final : public Environment {
 public:
  Win32Environment();

  [[nodiscard]] std::string ExecutableFolder() override;
  // Beside the executable, or %APPDATA%\Tachlyn\ for a copy in a folder closed to the user (under
  // Program Files) that holds no Tachlyn.ini.
  [[nodiscard]] std::string SettingsFolder() override;
  [[nodiscard]] bool FileExists(std::string_view path) override;
  ProcessStart StartProcess(std::string_view program, std::string_view command_line,
                            std::string_view folder) override;
  // Makes the file's folder first when it is missing.
  Status SaveFile(const std::string& path, std::string_view text, FileReaders readers) override;
  void WriteStandardError(std::string_view line) override;
  // The ANSI code page, read once: Windows changes it only with a restart.
  [[nodiscard]] const CodePage& FileCodePage() override;
  // Read once: numbers are formatted many times a second, and the locale stays for the run.
  [[nodiscard]] char DecimalSeparator() override { return decimal_separator_; }
  // Posts the quit message: the message loop ends once the messages before it are handled.
  void Terminate() override;

 private:
  char decimal_separator_;
  std::optional<AnsiCodePage> file_code_page_;  // nothing for UTF-8
};

}  // namespace tachlyn
