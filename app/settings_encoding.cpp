#include "app/settings_encoding.h"

#include "core/cp1252.h"

namespace tachlyn {

std::string TextFromFile(std::string_view stored) {
  return IsUtf8(stored) ? std::string(stored) : Utf8OfCp1252(stored);
}

std::string TextForFile(std::string_view utf8, FileEncoding encoding) {
  return encoding == FileEncoding::Cp1252 ? Cp1252OfUtf8(utf8) : std::string(utf8);
}

}  // namespace tachlyn
