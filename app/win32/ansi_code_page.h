// The system's ANSI code page (GetACP: 1252, 1250, 1251, 932, ...), in which Windows programs
// write their text files, through the system's own conversions.
#pragma once

#include <optional>

#include "core/code_page.h"

namespace tachlyn {

class AnsiCodePage final : public CodePage {
 public:
  explicit AnsiCodePage(unsigned number) : number_(number) {}

  // Without best-fit characters: a character the code page lacks makes the whole text not fit,
  // rather than become '?' or a look-alike ("Ł" as "L") that would name another folder.
  [[nodiscard]] std::optional<std::string> FromUtf8(std::string_view utf8) const override;
  [[nodiscard]] std::string ToUtf8(std::string_view text) const override;

 private:
  unsigned number_;
};

// The code page in which Tachlyn.ini is written on a system of this ANSI code page; nothing for
// UTF-8 (65001, "Beta: Use Unicode UTF-8 for worldwide language support"), which is
// Utf8CodePage: it reads a file left by a Windows-1252 system as such, where the system's UTF-8
// conversion would turn its bytes into U+FFFD.
[[nodiscard]] std::optional<AnsiCodePage> FileCodePageOf(unsigned ansi_code_page);

}  // namespace tachlyn
