// The progress put into a gauge: the value truncated toward zero. The gauge clamps it to its own
// range; a value that no 64-bit integer holds (not finite, or too large) cannot be truncated, so
// a record that carries one is refused before its display steps run.
#pragma once

#include <cassert>
#include <cstdint>

namespace tachlyn {

// Whether a signed 64-bit integer holds the value truncated toward zero.
constexpr bool FitsProgress(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  return value > -kLimit && value < kLimit;
}

// The value truncated toward zero; only for a value that FitsProgress, as every checked record's.
constexpr std::int64_t TruncatedProgress(double value) {
  assert(FitsProgress(value));
  return static_cast<std::int64_t>(value);
}

}  // namespace tachlyn
