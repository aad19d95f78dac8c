// A label that shows one number. Most numbers on the dashboard read the same from one gauge
// record to the next, so the label is written only when its text would change, and that is told
// from the rounded value before any text is built. A number too long for the label's room shows
// as the overflow mark (FormatInRoom).
#pragma once

#include <optional>
#include <string_view>

#include "core/view.h"
#include "dashboard/number_text.h"

namespace tachlyn {

class NumberCaption {
 public:
  // `room`: the characters of a number the label can show without running over its neighbours.
  NumberCaption(Label label, int room) : label_(label), room_(room) {}

  // Shows `value` as FormatInRoom writes it.
  void Show(View& view, double value, const FixedFormat& format, char separator) {
    const std::optional<RoundedNumber> rounded = RoundFixed(value, format.precision);
    if (rounded && shown_ && shown_->number == *rounded && shown_->separator == separator &&
        SameFormat(shown_->format, format)) {
      return;
    }
    Write(view, value, format, separator, rounded);
  }

  // Shows a text that is not a number.
  void ShowText(View& view, std::string_view text);

 private:
  struct Shown {
    RoundedNumber number;
    FixedFormat format;
    char separator = '.';
  };

  // Formats are nearly always the same constants, so their affixes are compared by address
  // first.
  static bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
  }
  static bool SameFormat(const FixedFormat& a, const FixedFormat& b) {
    return a.width == b.width && a.precision == b.precision && SameText(a.prefix, b.prefix) &&
           SameText(a.suffix, b.suffix);
  }

  void Write(View& view, double value, const FixedFormat& format, char separator,
             std::optional<RoundedNumber> rounded);

  Label label_;
  int room_;
  std::optional<Shown> shown_;  // what the label shows, when it is a number written here
};

}  // namespace tachlyn
