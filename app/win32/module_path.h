// The full path of the running executable.
#pragma once

#include <string>

namespace tachlyn {

[[nodiscard]] std::wstring ModulePath();

}  // namespace tachlyn
