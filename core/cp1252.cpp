/*
 * Converts between Windows-1252 bytes, code points and UTF-8. Both directions of the code page
 * share one table for 0x80 to 0x9F. The UTF-8 functions all step through a text with
 * FirstUtf8Char, which takes at least one byte from any non-empty text, so their loops end even on
 * malformed input; IsUtf8 adds the strict checks that this decoder leaves out.
 */
#include "core/cp1252.h"

#include <array>

namespace tachlyn {
namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The smallest code point that takes a UTF-8 sequence of each length; a smaller one is an
// overlong form.
constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, 0x10000};

// A length of 1 with a lead of 0x80 or more is the decoder's sign of an invalid byte. The overlong
// pair C0 80 decodes to 0, below the 0x80 that two bytes require, and fails.
bool IsWellFormed(DecodedChar character, std::uint8_t lead) {
  if (character.length == 1) return lead < 0x80;
  const char32_t cp = character.code_point;
  return cp >= kSmallestOfLength[character.length] && cp <= 0x10FFFF &&
         (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

char32_t CodePointOfCp1252(std::uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<std::uint8_t> Cp1252OfCodePoint(char32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<std::uint8_t>(code_point);
  }
  // Code points 0x80 to 0x9F are looked up too: 0x81 is in the table, 0x80 is not and gives
  // nothing.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code_point) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<DecodedChar> FirstUtf8Char(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(utf8[0]);
  std::size_t length = 1;
  char32_t cp = lead;
  if (lead >= 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  }
  // A sequence cut off by the end of the text yields only its lead byte.
  if (length > utf8.size()) return DecodedChar{lead, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(utf8[i]);
    if ((next & 0xC0) != 0x80) return DecodedChar{lead, 1};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  return DecodedChar{cp, length};
}

bool IsUtf8(std::string_view text) {
  while (const auto character = FirstUtf8Char(text)) {
    if (!IsWellFormed(*character, static_cast<std::uint8_t>(text.front()))) return false;
    text.remove_prefix(character->length);
  }
  return true;
}

// An invalid byte counts as one character. The result points into the caller's text.
std::string_view Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::size_t length = 0;
  for (; count > 0; --count) {
    const auto character = FirstUtf8Char(utf8.substr(length));
    if (!character) break;
    length += character->length;
  }
  return utf8.substr(0, length);
}

std::string Utf8OfCp1252(std::string_view cp1252) {
  std::string utf8;
  for (const char byte : cp1252) {
    // New for each byte, because AppendUtf8 adds to what is there.
    FixedText<4> character;
    AppendUtf8(character, CodePointOfCp1252(static_cast<std::uint8_t>(byte)));
    utf8 += character.view();
  }
  return utf8;
}

}  // namespace tachlyn
