// An INI text held line by line and read and changed by the rules of the Windows profile-string
// functions: section and key names match without regard to case, the first of two equal
// sections or keys counts, a changed key keeps its line, a missing key or section is added, and
// every other line (comments, unknown sections and keys, blank lines, line ends) stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tachlyn {

class IniFile {
 public:
  // Takes any bytes; lines that are neither a section heading nor a key are kept unread.
  static IniFile Parse(std::string_view text);

  // The value of the key in the first section of that name, without surrounding blanks and
  // without one pair of enclosing quotes; nothing when the section or the key is missing.
  [[nodiscard]] std::optional<std::string_view> Value(std::string_view section,
                                                      std::string_view key) const;
  // Replaces the key's value in its line, or adds the key at the end of the section, or adds the
  // section with the key at the end of the text. A value that would lose its surrounding blanks
  // or quotes when read back is written in quotes; a line break ends the value.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  [[nodiscard]] std::string Text() const;

 private:
  // One line of the text: [begin, end) without its line end; `next` is where the following line
  // starts (the size of the text after the last line).
  struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
  };
  [[nodiscard]] Line LineAt(std::size_t begin) const;
  [[nodiscard]] std::string_view TextOf(Line line) const;
  // The heading of the first section of that name.
  [[nodiscard]] std::optional<Line> FindSection(std::string_view section) const;
  // The first line of that key in the section below `heading`.
  [[nodiscard]] std::optional<Line> FindKey(Line heading, std::string_view key) const;
  // Where a new key goes: after the section's last line that is not blank.
  [[nodiscard]] std::size_t EndOfKeys(Line heading) const;
  // Inserts whole lines at a line start, or at the end of the text.
  void InsertLines(std::size_t at, std::string_view lines);

  // The text as it was read, with the changes made to it; nothing else is held, so that a large
  // file takes no more memory than its own size.
  std::string text_;
  std::string_view newline_ = "\r\n";  // the file's own line end; CR LF for a new file
};

// An integer as the settings store it: optional leading blanks and sign, then decimal digits, or
// hexadecimal digits after "0x", "0X", "x", "X" or "$". Nothing for any other text, for text
// after the digits, and for a value that does not fit 32 bits.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

}  // namespace tachlyn
