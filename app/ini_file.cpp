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

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
std::string_view AsRead(std::string_view stored) { return Unquoted(Trim(stored)); }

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
  file.text_ = text;
  const std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos) file.newline_ = lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
  return file;
}

IniFile::Line IniFile::LineAt(std::size_t begin) const {
  const std::size_t lf = text_.find('\n', begin);
  if (lf == std::string::npos) return {begin, text_.size(), text_.size()};
  const std::size_t end = lf > begin && text_[lf - 1] == '\r' ? lf - 1 : lf;
  return {begin, end, lf + 1};
}

std::string_view IniFile::TextOf(Line line) const {
  return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::optional<IniFile::Line> IniFile::FindSection(std::string_view section) const {
  for (std::size_t at = 0; at < text_.size();) {
    const Line line = LineAt(at);
    const auto name = SectionName(TextOf(line));
    if (name && EqualIgnoringCase(*name, section)) return line;
    at = line.next;
  }
  return std::nullopt;
}

std::optional<IniFile::Line> IniFile::FindKey(Line heading, std::string_view key) const {
  for (std::size_t at = heading.next; at < text_.size();) {
    const Line line = LineAt(at);
    const std::string_view text = TextOf(line);
    if (SectionName(text)) break;
    const auto equals = KeyEquals(text);
    if (equals && EqualIgnoringCase(Trim(text.substr(0, *equals)), key)) return line;
    at = line.next;
  }
  return std::nullopt;
}

std::size_t IniFile::EndOfKeys(Line heading) const {
  // A blank line before the next section stays where it is.
  std::size_t end = heading.next;
  for (std::size_t at = heading.next; at < text_.size();) {
    const Line line = LineAt(at);
    const std::string_view text = TextOf(line);
    if (SectionName(text)) break;
    if (!Trim(text).empty()) end = line.next;
    at = line.next;
  }
  return end;
}

std::optional<std::string_view> IniFile::Value(std::string_view section,
                                               std::string_view key) const {
  const auto heading = FindSection(section);
  if (!heading) return std::nullopt;
  const auto line = FindKey(*heading, key);
  if (!line) return std::nullopt;
  const std::string_view text = TextOf(*line);
  return AsRead(text.substr(text.find('=') + 1));
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  // A value is one line; a line break in it would start a line of its own.
  const std::string stored = AsStored(value.substr(0, value.find('\n')));
  const std::string entry = std::string(key) + "=" + stored + std::string(newline_);
  const auto heading = FindSection(section);
  if (!heading) {
    // A new section at the end, after a blank line unless the text ends in one.
    std::string lines = "[" + std::string(section) + "]" + std::string(newline_) + entry;
    std::size_t last = 0;
    for (std::size_t at = 0; at < text_.size(); at = LineAt(at).next)
      last = at;
    if (!text_.empty() && !Trim(TextOf(LineAt(last))).empty()) lines.insert(0, newline_);
    InsertLines(text_.size(), lines);
    return;
  }
  if (const auto line = FindKey(*heading, key)) {
    const std::string_view text = TextOf(*line);
    const std::string name(Trim(text.substr(0, text.find('='))));
    text_.replace(line->begin, line->end - line->begin, name + "=" + stored);
    return;
  }
  InsertLines(EndOfKeys(*heading), entry);
}

void IniFile::InsertLines(std::size_t at, std::string_view lines) {
  // The last line of the text gets a line end before anything follows it.
  if (at == text_.size() && !text_.empty() && text_.back() != '\n') {
    text_ += newline_;
    at = text_.size();
  }
  text_.insert(at, lines);
}

std::string IniFile::Text() const { return text_; }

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
