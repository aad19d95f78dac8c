#include "app/settings_encoding.h"

#include "core/cp1252.h"

namespace tachlyn {

std::string TextFromFile(std::string_view stored) {
  return IsUtf8(stored) ? std::string(stored) : Utf8OfCp1252(stored);
}

namespace {

// Whether Windows-1252 has every character of a UTF-8 text.
bool FitsCp1252(std::string_view utf8) {
  while (const auto decoded = FirstUtf8Char(utf8)) {
    if (!Cp1252OfCodePoint(decoded->code_point)) return false;
    utf8.remove_prefix(decoded->length);
  }
  return true;
}

}  // namespace

std::string TextForFile(std::string_view utf8, FileEncoding encoding) {
  // A value with a character the code page lacks is kept in UTF-8, which reads back as it was;
  // in the code page it would come back with '?' in its place.
  return encoding == FileEncoding::Cp1252 && FitsCp1252(utf8) ? Cp1252OfUtf8(utf8)
                                                              : std::string(utf8);
}

}  // namespace tachlyn
