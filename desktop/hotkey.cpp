/*
 * Validity and key codes both rest on HotkeyCode, so a key is tested and sent under the same byte.
 * The text functions walk UTF-8 by cutting off one character at a time.
 */
#include "desktop/hotkey.h"

#include "core/cp1252.h"

namespace tachlyn {

std::optional<std::uint8_t> HotkeyCode(char32_t character) {
  // 'q' (0x71) becomes 'Q' (0x51); 'ö' stays 0xF6 and so fails the validity test, unlike 'Ö'.
  if (character >= U'a' && character <= U'z') character -= U'a' - U'A';
  return Cp1252OfCodePoint(character);
}

bool IsValidHotkeyChar(char32_t character) {
  const auto code = HotkeyCode(character);
  return code && *code != 0 &&
         kValidHotkeyChars.find(static_cast<char>(*code)) != std::string_view::npos;
}

std::optional<std::uint8_t> KeyCodeOf(std::string_view hotkey_utf8) {
  const auto first = FirstUtf8Char(hotkey_utf8);
  if (!first) return std::nullopt;
  return HotkeyCode(first->code_point);
}

bool IsValidHotkey(std::string_view hotkey_utf8) {
  const auto first = FirstUtf8Char(hotkey_utf8);
  return first && IsValidHotkeyChar(first->code_point);
}

std::size_t Utf8CharCount(std::string_view utf8) {
  std::size_t count = 0;
  while (const auto character = FirstUtf8Char(utf8)) {
    utf8.remove_prefix(character->length);
    ++count;
  }
  return count;
}

std::string_view Utf8CharAt(std::string_view utf8, std::size_t index) {
  for (; const auto character = FirstUtf8Char(utf8); --index) {
    // The result points into the caller's text and must not outlive it.
    if (index == 0) return utf8.substr(0, character->length);
    utf8.remove_prefix(character->length);
  }
  return {};
}

}  // namespace tachlyn
