// The local clock and the environment of the running program, through Qt.
#pragma once

#include <string>

#include "app/build_info.h"
#include "core/ports.h"

namespace tachlyn {

class QtClock final : public Clock {
 public:
  [[nodiscard]] LocalTime Now() override;
};

class QtEnvironment final : public Environment {
 public:
  // `installed_bin_folder`: the folder the installed program runs from.
  explicit QtEnvironment(std::string_view installed_bin_folder = kInstalledBinFolder);

  [[nodiscard]] std::string ExecutableFolder() override;
  // Beside the executable for a portable copy, else $XDG_CONFIG_HOME/tachlyn/
  // (ChooseSettingsFolder).
  [[nodiscard]] std::string SettingsFolder() override;
  [[nodiscard]] bool FileExists(std::string_view path) override;
  ProcessStart StartProcess(std::string_view program, std::string_view command_line,
                            std::string_view folder) override;
  // A missing folder of the file (the settings folder before the first save) is made first,
  // for its owner alone.
  Status SaveFile(const std::string& path, std::string_view text, FileReaders readers) override;
  void WriteStandardError(std::string_view line) override;
  // Read once: numbers are formatted many times a second, and the locale stays for the run.
  [[nodiscard]] char DecimalSeparator() override { return decimal_separator_; }
  void Terminate() override;

 private:
  char decimal_separator_;
  std::string installed_bin_folder_;
};

}  // namespace tachlyn
