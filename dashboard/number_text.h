// Numbers as the dashboard shows them: the C format "%W.Pf" (fixed notation with P decimals,
// right-aligned in at least W characters), with the decimal separator of the user's locale.
// Numbers are rounded exactly as printf rounds them (by one multiplication when that settles it,
// by std::to_chars otherwise) and written into a buffer in place, so formatting costs no
// allocation.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/fixed_text.h"

namespace tachlyn {

// Large enough for any double in fixed notation with a few decimals and a short affix.
using NumberText = FixedText<352>;

struct FixedFormat {
  int width = 0;      // minimum width of the number, padded with blanks on the left
  int precision = 0;  // decimals
  std::string_view prefix;
  std::string_view suffix;
};

// A number rounded to its decimals as an integer: 2.675 with two decimals is 268.
struct RoundedNumber {
  std::uint64_t scaled = 0;
  bool negative = false;  // the sign bit, so that -0.0 stays "-0"
  friend bool operator==(const RoundedNumber&, const RoundedNumber&) = default;
};

// The rounding of FormatFixed when one multiplication settles it, which is nearly always;
// nothing for a product right on a half, numbers too large for it, NaN and infinity. Two
// numbers with the same result are written alike.
//
// |value| * 10^precision is rounded to an integer. Below 2^52 every k + 0.5 is a double, and
// rounding the product cannot carry it across one, so the product lies on the same side of the
// half as the exact value; only a product right on the half is left to to_chars, which rounds
// the exact binary value as printf does (ties to even).
inline std::optional<RoundedNumber> RoundFixed(double value, int precision) {
  static constexpr std::array<double, 10> kPowersOfTen{1e0, 1e1, 1e2, 1e3, 1e4,
                                                       1e5, 1e6, 1e7, 1e8, 1e9};
  if (precision < 0 || precision >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
  const double scaled = std::fabs(value) * kPowersOfTen[static_cast<std::size_t>(precision)];
  constexpr double kExactHalves = 0x1p52;
  if (!(scaled < kExactHalves)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(scaled);  // truncation is floor here
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction == 0.5) return std::nullopt;
  return RoundedNumber{static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0),
                       std::signbit(value)};
}

NumberText FormatFixed(double value, FixedFormat format, char decimal_separator);

// The number as FormatFixed writes it when it takes at most `room` characters (sign, digits,
// separator and the blanks that pad it to its width); otherwise, and for NaN and infinity, the
// overflow mark: the format's number with dashes for digits, "--.-" for "%4.1f". A label that
// has room for that many characters then never runs over its neighbours.
NumberText FormatInRoom(double value, FixedFormat format, int room, char decimal_separator);

}  // namespace tachlyn
