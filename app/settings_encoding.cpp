#include "app/settings_encoding.h"

#include "core/cp1252.h"

namespace tachlyn {

std::string TextFromFile(std::string_view stored, const CodePage& code_page) {
  return IsUtf8(stored) ? std::string(stored) : code_page.ToUtf8(stored);
}

std::string TextForFile(std::string_view utf8, const CodePage& code_page) {
  // A value with a character the code page lacks is kept in UTF-8, which reads back as it was;
  // in the code page it would come back with '?' in its place.
  return code_page.FromUtf8(utf8).value_or(std::string(utf8));
}

}  // namespace tachlyn
