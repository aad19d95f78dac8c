/*
 * Writes the label and keeps shown_ matching it, which Show relies on to skip repeats.
 */
#include "dashboard/number_caption.h"

namespace tachlyn {

void NumberCaption::Write(View& view, double value, const FixedFormat& format, char separator,
                          std::optional<RoundedNumber> rounded) {
  view.SetCaption(label_, FormatInRoom(value, format, room_, separator));
  if (rounded) {
    shown_ = Shown{*rounded, format, separator};
  } else {
    shown_.reset();
  }
}

void NumberCaption::ShowText(View& view, std::string_view text) {
  view.SetCaption(label_, text);
  // Otherwise the number shown before this text would be skipped if it came back.
  shown_.reset();
}

}  // namespace tachlyn
