// An INI text held line by line and read and changed by the rules of the Windows profile-string
// functions: section and key names match without regard to case, the first of two equal
// sections or keys counts, a changed key keeps its line, a missing key or section is added, and
// every other line (comments, unknown sections and keys, blank lines, line ends) stays as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  struct Line {
    std::string text;      // without its line end
    std::string_view end;  // "\r\n", "\n", or "" for a last line without one
  };
  // Index of the heading of the first section of that name.
  [[nodiscard]] std::optional<std::size_t> FindSection(std::string_view section) const;
  // One past the last line of the section whose heading is at `heading`.
  [[nodiscard]] std::size_t SectionEnd(std::size_t heading) const;
  [[nodiscard]] std::optional<std::size_t> FindKey(std::size_t heading, std::string_view key) const;
  void Insert(std::size_t index, std::string text);

  std::vector<Line> lines_;
  std::string_view newline_ = "\r\n";  // the file's own line end; CR LF for a new file
};

// An integer as the settings store it: optional leading blanks and sign, then decimal digits, or
// hexadecimal digits after "0x", "0X", "x", "X" or "$". Nothing for any other text, for text
// after the digits, and for a value that does not fit 32 bits.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

}  // namespace tachlyn
