#include "desktop/hotkey.h"

#include "link/cp1252.h"

namespace tachlyn {

std::optional<std::uint8_t> HotkeyCode(char32_t character) {
  if (character >= U'a' && character <= U'z') character -= U'a' - U'A';
  return Cp1252OfCodePoint(character);
}

bool IsValidHotkeyChar(char32_t character) {
  const auto code = HotkeyCode(character);
  return code && *code != 0 && kValidHotkeyChars.find(static_cast<char>(*code)) != std::string_view::npos;
}

std::optional<std::uint8_t> KeyCodeOf(std::string_view hotkey_utf8) {
  const auto first = FirstUtf8Char(hotkey_utf8);
  if (!first) return std::nullopt;
  return HotkeyCode(first->code_point);
}

}  // namespace tachlyn
