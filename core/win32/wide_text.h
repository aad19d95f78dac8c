// UTF-8 texts of the core as the UTF-16 texts of the Windows API, and back.
#pragma once

#include <string>
#include <string_view>

namespace tachlyn::win32 {

[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);

}  // namespace tachlyn::win32
