/*
 * Converts text between UTF-8 and one ANSI code page by way of UTF-16, because the Windows calls
 * convert only to or from UTF-16. Each direction calls the system twice, first for the length and
 * then for the text.
 */
#include "app/win32/ansi_code_page.h"

#include <windows.h>

#include "core/win32/wide_text.h"

namespace tachlyn {

std::optional<std::string> AnsiCodePage::FromUtf8(std::string_view utf8) const {
  const std::wstring utf16 = win32::Widen(utf8);
  // Must be answered here: the call below returns 0 for an empty input as well as for a failure,
  // so empty text would count as not fitting.
  if (utf16.empty()) return std::string();
  const int size = static_cast<int>(utf16.size());
  BOOL lacking = FALSE;
  const int length = WideCharToMultiByte(number_, WC_NO_BEST_FIT_CHARS, utf16.data(), size, nullptr,
                                         0, nullptr, &lacking);
  // The measuring pass already detects a lacking character, such as "Ł" in 1252, before anything
  // is allocated.
  if (length == 0 || lacking != FALSE) return std::nullopt;
  std::string text(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(number_, WC_NO_BEST_FIT_CHARS, utf16.data(), size, text.data(), length,
                          nullptr, &lacking) != length ||
      lacking != FALSE) {
    return std::nullopt;
  }
  return text;
}

std::string AnsiCodePage::ToUtf8(std::string_view text) const {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(number_, 0, text.data(), size, nullptr, 0);
  std::wstring utf16(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(number_, 0, text.data(), size, utf16.data(), length);
  return win32::Narrow(utf16);
}

std::optional<AnsiCodePage> FileCodePageOf(unsigned ansi_code_page) {
  if (ansi_code_page == CP_UTF8) return std::nullopt;
  return AnsiCodePage(ansi_code_page);
}

}  // namespace tachlyn
