// The 8-bit code page in which the system writes texts into files (Windows' ANSI code page), and
// the conversion of the program's UTF-8 texts to and from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tachlyn {

class CodePage {
 public:
  virtual ~CodePage() = default;
  // The bytes of a UTF-8 text in the code page; nothing when the code page lacks one of its
  // characters, which the system would write as '?'.
  [[nodiscard]] virtual std::optional<std::string> FromUtf8(std::string_view utf8) const = 0;
  // A text of the code page in UTF-8.
  [[nodiscard]] virtual std::string ToUtf8(std::string_view text) const = 0;
};

// UTF-8 as the system's encoding: on Linux, and on Windows with "Beta: Use Unicode UTF-8 for
// worldwide language support" (code page 65001). Every text is written as it is; a text that is
// not UTF-8 comes from a Windows that wrote its code page, which is taken to be Windows-1252.
[[nodiscard]] const CodePage& Utf8CodePage();

}  // namespace tachlyn
