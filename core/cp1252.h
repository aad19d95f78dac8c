// Texts from the simulator are Windows-1252 bytes; the view takes UTF-8. The light hotkey is a
// Windows-1252 character too: its key code is that byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

namespace tachlyn {

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t CodePointOfCp1252(std::uint8_t byte);
// The Windows-1252 byte of a code point, when the code page has it.
std::optional<std::uint8_t> Cp1252OfCodePoint(char32_t code_point);

// Appends the UTF-8 form of one code point.
template <std::size_t N>
void AppendUtf8(FixedText<N>& out, char32_t cp) {
  char bytes[4];
  std::size_t n = 0;
  if (cp < 0x80) {
    bytes[n++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    bytes[n++] = static_cast<char>(0xC0 | (cp >> 6));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    bytes[n++] = static_cast<char>(0xE0 | (cp >> 12));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    bytes[n++] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  out.Append(std::string_view(bytes, n));
}

// Appends a Windows-1252 text as UTF-8.
template <std::size_t N>
void AppendCp1252(FixedText<N>& out, std::string_view cp1252) {
  while (!cp1252.empty()) {
    // A run of ASCII reads the same in UTF-8.
    const auto ascii = static_cast<std::size_t>(
        std::find_if(cp1252.begin(), cp1252.end(),
                     [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; }) -
        cp1252.begin());
    out.Append(cp1252.substr(0, ascii));
    if (ascii == cp1252.size()) return;
    AppendUtf8(out, CodePointOfCp1252(static_cast<std::uint8_t>(cp1252[ascii])));
    cp1252.remove_prefix(ascii + 1);
  }
}

// The first code point of a UTF-8 text and the number of bytes it takes; an invalid byte is
// taken as the code point of that byte. Nothing for an empty text.
struct DecodedChar {
  char32_t code_point;
  std::size_t length;
};
std::optional<DecodedChar> FirstUtf8Char(std::string_view utf8);

// Whether a text is well-formed UTF-8: no stray or missing continuation bytes, no overlong forms,
// no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);
// The first `count` characters of a UTF-8 text, or all of it when it is shorter.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count);
// A Windows-1252 text in UTF-8.
std::string Utf8OfCp1252(std::string_view cp1252);

}  // namespace tachlyn
