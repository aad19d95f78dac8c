// The system's errors that say another program runs with more rights than this one (run as
// administrator, at a higher integrity level): it can neither be started from here without the
// elevation prompt nor sent messages.
#pragma once

#include <windows.h>

#include "core/desktop.h"
#include "core/ports.h"

namespace tachlyn::win32 {

// ERROR_ELEVATION_REQUIRED of Windows' system error codes, which MinGW-w64's winerror.h lacks.
inline constexpr DWORD kErrorElevationRequired = 740;

// A failed CreateProcessW by GetLastError: ERROR_ELEVATION_REQUIRED is a program that asks for
// administrator rights.
[[nodiscard]] constexpr ProcessStart FailedStart(DWORD error) {
  return error == kErrorElevationRequired ? ProcessStart::ElevationRequired : ProcessStart::Failed;
}

// A failed PostMessageW by GetLastError: ERROR_ACCESS_DENIED is the window of a program with
// more rights, which the system shields from this one's messages (User Interface Privilege
// Isolation).
[[nodiscard]] constexpr KeyDelivery FailedPost(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? KeyDelivery::Refused : KeyDelivery::Failed;
}

// A failed SetWindowPos of another program's window by GetLastError, as a failed post.
[[nodiscard]] constexpr WindowMove FailedMove(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? WindowMove::Refused : WindowMove::Failed;
}

}  // namespace tachlyn::win32
