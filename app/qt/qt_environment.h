// The local clock and the environment of the running program, through Qt.
#pragma once

#include "app/ports.h"

namespace tachlyn {

class QtClock final : public Clock {
 public:
  [[nodiscard]] LocalTime Now() override;
};

class QtEnvironment final : public Environment {
 public:
  [[nodiscard]] std::string ExecutableFolder() override;
  [[nodiscard]] bool FileExists(std::string_view path) override;
  bool StartProcess(std::string_view program, std::string_view command_line,
                    std::string_view folder) override;
  [[nodiscard]] char DecimalSeparator() override;
  void Terminate() override;
};

}  // namespace tachlyn
