#include "app/ini_file.h"

#include <algorithm>

namespace tachlyn {
namespace {

// Blanks around names and values; a CR is one too, so that a value reads the same whichever line
// ends the file uses.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The name of a section heading "[name]"; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (!trimmed.starts_with('[')) return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// A key line "name=value" (not a comment); the position of its "=".
std::optional<std::size_t> KeyEquals(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return equals;
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// A value as it is read back from its line.
std::string_view AsRead(std::string_view stored) {
  return Unquoted(Trim(stored));
}

// A value as it is written: in quotes when its blanks or quotes would otherwise be lost when it
// is read back.
std::string AsStored(std::string_view value) {
  if (AsRead(value) == value) return std::string(value);
  return "\"" + std::string(value) + "\"";
}

int DigitValue(char c, int base) {
  int digit = 99;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  bool newline_seen = false;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
      file.lines_.push_back({std::string(text), ""});
      break;
    }
    const bool crlf = lf > 0 && text[lf - 1] == '\r';
    const std::string_view end = crlf ? "\r\n" : "\n";
    file.lines_.push_back({std::string(text.substr(0, crlf ? lf - 1 : lf)), end});
    if (!newline_seen) file.newline_ = end;
    newline_seen = true;
    text.remove_prefix(lf + 1);
  }
  return file;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (name && EqualIgnoringCase(*name, section)) return i;
  }
  return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t heading) const {
  std::size_t i = heading + 1;
  while (i < lines_.size() && !SectionName(lines_[i].text))
    ++i;
  return i;
}

std::optional<std::size_t> IniFile::FindKey(std::size_t heading, std::string_view key) const {
  const std::size_t end = SectionEnd(heading);
  for (std::size_t i = heading + 1; i < end; ++i) {
    const std::string_view line = lines_[i].text;
    const auto equals = KeyEquals(line);
    if (equals && EqualIgnoringCase(Trim(line.substr(0, *equals)), key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> IniFile::Value(std::string_view section,
                                               std::string_view key) const {
  const auto heading = FindSection(section);
  if (!heading) return std::nullopt;
  const auto line = FindKey(*heading, key);
  if (!line) return std::nullopt;
  const std::string_view text = lines_[*line].text;
  return AsRead(text.substr(text.find('=') + 1));
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // A value is one line; a line break in it would start a line of its own.
  const std::string stored = AsStored(value.substr(0, value.find('\n')));
  const auto heading = FindSection(section);
  if (!heading) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) Insert(lines_.size(), "");
    Insert(lines_.size(), "[" + std::string(section) + "]");
    Insert(lines_.size(), std::string(key) + "=" + stored);
    return;
  }
  if (const auto line = FindKey(*heading, key)) {
    std::string& text = lines_[*line].text;
    const std::string_view name = Trim(std::string_view(text).substr(0, text.find('=')));
    text = std::string(name) + "=" + stored;
    return;
  }
  // After the section's last line that is not blank, so that a blank line before the next
  // section stays where it is.
  std::size_t after = SectionEnd(*heading);
  while (after > *heading + 1 && Trim(lines_[after - 1].text).empty())
    --after;
  Insert(after, std::string(key) + "=" + stored);
}

void IniFile::Insert(std::size_t index, std::string text) {
  if (index == lines_.size() && !lines_.empty() && lines_.back().end.empty()) {
    lines_.back().end = newline_;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), {std::move(text), newline_});
}

std::string IniFile::Text() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += line.end;
  }
  return text;
}

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with('x') || text.starts_with('X') || text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // Hexadecimal takes all 32 bits ($FFFFFFFF is -1); decimal must lie within the signed range.
  const std::uint64_t limit =
      base == 16 ? 0xFFFF'FFFFULL : (negative ? 0x8000'0000ULL : 0x7FFF'FFFFULL);
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  const auto bits = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

}  // namespace tachlyn
