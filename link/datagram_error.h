// An error raised while one datagram is handled. It ends the handling of that datagram only:
// the later display steps and the acknowledgement are skipped, and nothing is shown.
#pragma once

#include <exception>

namespace tachlyn {

class DatagramError : public std::exception {
 public:
  explicit DatagramError(const char* reason) : reason_(reason) {}
  [[nodiscard]] const char* what() const noexcept override { return reason_; }

 private:
  const char* reason_;
};

}  // namespace tachlyn
