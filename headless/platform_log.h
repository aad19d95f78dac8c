// The calls the core made to the desktop, the processes and the dialogs, one text line each,
// in order, as the headless driver prints them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tachlyn {

class PlatformLog {
 public:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tachlyn
