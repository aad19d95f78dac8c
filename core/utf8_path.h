// File names held in UTF-8, as every text of the program is, made into std::filesystem paths and
// back. A path made from a plain char string is read in the system's 8-bit code page on Windows,
// which lacks most characters (and turns them into '?'); made from char8_t it is read as UTF-8
// everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tachlyn {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

}  // namespace tachlyn
