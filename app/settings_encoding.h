// The encoding of the texts in the settings file. The program holds its texts in UTF-8; a file
// may have been written by the original Windows program in the ANSI code page, or by this one on
// Linux in UTF-8, so each value is read as whichever of the two it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tachlyn {

enum class FileEncoding : std::uint8_t { Utf8, Cp1252 };

// The system's 8-bit encoding, in which the file is written: the ANSI code page on Windows
// (Windows-1252 stands for it) and UTF-8 on Linux.
inline constexpr FileEncoding kSystemFileEncoding =
#ifdef _WIN32
    FileEncoding::Cp1252;
#else
    FileEncoding::Utf8;
#endif

// A stored value in UTF-8: the value itself when it is valid UTF-8, otherwise read as
// Windows-1252.
std::string TextFromFile(std::string_view stored);
// A UTF-8 text as it is stored in a file of that encoding. A text that Windows-1252 cannot hold
// whole is stored in UTF-8 in either encoding, so that no character is lost.
std::string TextForFile(std::string_view utf8, FileEncoding encoding);

}  // namespace tachlyn
