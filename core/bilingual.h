// A text in English and German; `Language` 1 picks the English, 2 the German one.
#pragma once

#include <string_view>

namespace tachlyn {

struct Bilingual {
  std::string_view english;
  std::string_view german;

  // The start-up makes Language 1 or 2 before any text is needed; anything else reads English.
  [[nodiscard]] constexpr std::string_view For(int language) const {
    return language == 2 ? german : english;
  }
};

}  // namespace tachlyn
