// UTF-8 texts of the core as the UTF-16 texts of the Windows API, and back.
#pragma once

#include <string>
#include <string_view>

namespace tachlyn::win32 {

[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);
// The system's text for an error code (GetLastError, WSAGetLastError), without the line break it
// ends in.
[[nodiscard]] std::string SystemMessage(unsigned long error);

}  // namespace tachlyn::win32
