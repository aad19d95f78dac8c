#include "dashboard/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tachlyn {
namespace {

constexpr std::array<double, 10> kPowersOfTen{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// |value| * 10^precision rounded to an integer, when one multiplication settles the rounding.
// Below 2^52 every k + 0.5 is a double, and rounding the product cannot carry it across one, so
// the product lies on the same side of the half as the exact value; only a product right on the
// half is left to to_chars, which rounds the exact binary value as printf does (ties to even).
// Nothing either for values too large for the shortcut, NaN and infinity.
std::optional<std::uint64_t> RoundedQuickly(double value, int precision) {
  if (precision < 0 || precision >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
  const double scaled = std::fabs(value) * kPowersOfTen[static_cast<std::size_t>(precision)];
  constexpr double kExactHalves = 0x1p52;
  if (!(scaled < kExactHalves)) return std::nullopt;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5) return std::nullopt;
  return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The integer `scaled` written with `precision` decimals: at least one digit before the
// separator.
std::size_t WriteScaled(std::uint64_t scaled, int precision, bool negative, char separator,
                        char* out) {
  std::array<char, 24> reversed;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
  std::size_t count = 0;
  for (int i = 0; i <= precision || scaled != 0; ++i) {
    if (i == precision && precision > 0) reversed[count++] = separator;
    reversed[count++] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  if (negative) reversed[count++] = '-';
  std::reverse_copy(reversed.begin(), reversed.begin() + static_cast<std::ptrdiff_t>(count), out);
  return count;
}

}  // namespace

NumberText FormatFixed(double value, FixedFormat format, char decimal_separator) {
  std::array<char, 340> digits;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
  std::size_t length = 0;
  if (const auto scaled = RoundedQuickly(value, format.precision)) {
    length = WriteScaled(*scaled, format.precision, std::signbit(value), decimal_separator,
                         digits.data());
  } else if (std::isfinite(value)) {
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, format.precision);
    length = static_cast<std::size_t>(result.ptr - digits.data());
    std::replace(digits.data(), result.ptr, '.', decimal_separator);
  } else {
    // printf's spelling of the values that have no digits.
    const std::string_view word =
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    length = std::copy(word.begin(), word.end(), digits.begin()) - digits.begin();
  }

  NumberText text;
  text.Append(format.prefix);
  for (auto pad = static_cast<std::size_t>(std::max(format.width, 0)); pad > length; --pad) {
    text.Append(' ');
  }
  text.Append(std::string_view(digits.data(), length));
  text.Append(format.suffix);
  return text;
}

}  // namespace tachlyn
