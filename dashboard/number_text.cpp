#include "dashboard/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace tachlyn {
namespace {

// The rounded number written with `precision` decimals and at least one digit before the
// separator, so that it ends at `end`; returns where it starts.
char* WriteRounded(RoundedNumber number, int precision, char separator, char* end) {
  char* first = end;
  std::uint64_t scaled = number.scaled;
  for (int i = 0; i < precision; ++i, scaled /= 10) {
    *--first = static_cast<char>('0' + scaled % 10);
  }
  if (precision > 0) *--first = separator;
  do {
    *--first = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  } while (scaled != 0);
  if (number.negative) *--first = '-';
  return first;
}

// As many dashes as the width leaves for the whole part (at least one), then the separator and
// a dash for each decimal.
NumberText OverflowMark(FixedFormat format, char separator) {
  const int decimals = format.precision > 0 ? format.precision + 1 : 0;
  NumberText text;
  text.Append(format.prefix);
  text.Append(static_cast<std::size_t>(std::max(format.width - decimals, 1)), '-');
  if (format.precision > 0) {
    text.Append(separator).Append(static_cast<std::size_t>(format.precision), '-');
  }
  text.Append(format.suffix);
  return text;
}

}  // namespace

NumberText FormatFixed(double value, FixedFormat format, char decimal_separator) {
  std::array<char, 340> digits;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled below
  std::string_view number;
  if (const auto rounded = RoundFixed(value, format.precision)) {
    char* const end = digits.data() + digits.size();
    const char* first = WriteRounded(*rounded, format.precision, decimal_separator, end);
    number = std::string_view(first, static_cast<std::size_t>(end - first));
  } else if (std::isfinite(value)) {
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, format.precision);
    std::replace(digits.data(), result.ptr, '.', decimal_separator);
    number = std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
  } else {
    // printf's spelling of the values that have no digits.
    number =
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  }

  NumberText text;
  text.Append(format.prefix);
  const auto width = static_cast<std::size_t>(std::max(format.width, 0));
  if (width > number.size()) text.Append(width - number.size(), ' ');
  text.Append(number);
  text.Append(format.suffix);
  return text;
}

NumberText FormatInRoom(double value, FixedFormat format, int room, char decimal_separator) {
  if (std::isfinite(value)) {
    NumberText text = FormatFixed(value, format, decimal_separator);
    const std::size_t affixes = format.prefix.size() + format.suffix.size();
    if (text.size() <= affixes + static_cast<std::size_t>(std::max(room, 0))) return text;
  }
  return OverflowMark(format, decimal_separator);
}

}  // namespace tachlyn
