// The light hotkey: one character of ValidHotkeyChars, held as typed (UTF-8); its key code is
// its Windows-1252 byte with a to z upper-cased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tachlyn {

// "RQOIUZASDGHLKJÖÄYXCBM347890" in Windows-1252 (Ö is 0xD6, Ä is 0xC4).
inline constexpr std::string_view kValidHotkeyChars = "RQOIUZASDGHLKJ\xD6\xC4YXCBM347890";

// The Windows-1252 byte of a character upper-cased for the test (a to z only), when the code
// page has the character.
std::optional<std::uint8_t> HotkeyCode(char32_t character);
// Whether the character, upper-cased for the test, is one of ValidHotkeyChars.
bool IsValidHotkeyChar(char32_t character);
// The key code of a hotkey text: its first character's code; nothing for an empty text.
std::optional<std::uint8_t> KeyCodeOf(std::string_view hotkey_utf8);
// Whether a hotkey text starts with one of ValidHotkeyChars.
bool IsValidHotkey(std::string_view hotkey_utf8);

// The number of characters of a UTF-8 text.
std::size_t Utf8CharCount(std::string_view utf8);
// The bytes of the character at `index` of a UTF-8 text; empty past its end.
std::string_view Utf8CharAt(std::string_view utf8, std::size_t index);

}  // namespace tachlyn
