// Numbers as the dashboard shows them: the C format "%W.Pf" (fixed notation with P decimals,
// right-aligned in at least W characters), with the decimal separator of the user's locale.
// Formatting goes through std::to_chars into a buffer in place, so it is correctly rounded like
// printf and costs no allocation.
#pragma once

#include <string_view>

#include "dashboard/fixed_text.h"

namespace tachlyn {

// Large enough for any double in fixed notation with a few decimals and a short affix.
using NumberText = FixedText<352>;

struct FixedFormat {
  int width = 0;      // minimum width of the number, padded with blanks on the left
  int precision = 0;  // decimals
  std::string_view prefix;
  std::string_view suffix;
};

NumberText FormatFixed(double value, FixedFormat format, char decimal_separator);

}  // namespace tachlyn
