// The raw text a label was last built from. Texts in gauge records rarely change between records,
// and converting or parsing one again only to get the same result is wasted work.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/fixed_text.h"

namespace tachlyn {

template <std::size_t Capacity>
class LastText {
 public:
  [[nodiscard]] bool Matches(std::string_view text) const { return known_ && text == text_.view(); }

  // A text longer than the capacity is not remembered, so it never matches.
  void Remember(std::string_view text) {
    known_ = text.size() <= Capacity;
    text_ = FixedText<Capacity>(known_ ? text : std::string_view());
  }

 private:
  FixedText<Capacity> text_;
  bool known_ = false;
};

}  // namespace tachlyn
