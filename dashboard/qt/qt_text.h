// Texts of the core (UTF-8, component names in ASCII) as Qt strings.
#pragma once

#include <QString>
#include <string_view>

namespace tachlyn {

inline QString QtText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tachlyn
