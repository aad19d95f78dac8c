/*
 * Builds the literal in one pass over the bytes, escaping quotes, backslashes and control
 * characters and copying the rest unchanged.
 */
#include "core/json.h"

#include <array>
#include <cstdio>

namespace tachlyn::json {

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Unsigned, because a signed char makes UTF-8 byte 0xC3 negative, which would pass as a
        // control character.
        if (static_cast<unsigned char>(c) < 0x20) {
          std::array<char, 8> escaped{};
          std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
          out += escaped.data();
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace tachlyn::json
