#include "dashboard/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tachlyn {

NumberText FormatFixed(double value, FixedFormat format, char decimal_separator) {
  std::array<char, 340> digits;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by to_chars
  std::size_t length = 0;
  if (std::isfinite(value)) {
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, format.precision);
    length = static_cast<std::size_t>(result.ptr - digits.data());
  } else {
    // printf's spelling of the values that have no digits.
    const std::string_view word = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                    : (value < 0 ? "-inf" : "inf");
    length = std::copy(word.begin(), word.end(), digits.begin()) - digits.begin();
  }
  std::replace(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(length), '.',
               decimal_separator);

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
