// The outcome of an operation that can fail, with the reason in words.
#pragma once

#include <string>
#include <utility>

namespace tachlyn {

struct Status {
  std::string error;  // empty when the operation succeeded
  [[nodiscard]] bool ok() const { return error.empty(); }
  static Status Ok() { return {}; }
  static Status Failed(std::string reason) { return {std::move(reason)}; }
};

}  // namespace tachlyn
