// The progress put into a gauge: the value truncated toward zero. The gauge clamps it to its own
// range; a value that no 64-bit integer holds (not finite, or too large) cannot be truncated and
// ends the handling of the record.
#pragma once

#include <cstdint>

#include "link/datagram_error.h"

namespace tachlyn {

inline std::int64_t TruncatedProgress(double value, const char* what) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(value > -kLimit && value < kLimit)) throw DatagramError(what);
  return static_cast<std::int64_t>(value);
}

}  // namespace tachlyn
