/*
 * Copies texts unchanged when writing, so the result is never empty-handed; reading tests the
 * bytes first and converts the whole text from Windows-1252 if they fail.
 */
#include "core/code_page.h"

#include "core/cp1252.h"

namespace tachlyn {
namespace {

class Utf8 final : public CodePage {
 public:
  [[nodiscard]] std::optional<std::string> FromUtf8(std::string_view utf8) const override {
    return std::string(utf8);
  }
  [[nodiscard]] std::string ToUtf8(std::string_view text) const override {
    return IsUtf8(text) ? std::string(text) : Utf8OfCp1252(text);
  }
};

}  // namespace

const CodePage& Utf8CodePage() {
  static const Utf8 code_page;
  return code_page;
}

}  // namespace tachlyn
