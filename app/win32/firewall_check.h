// Asks Windows' firewall, through its COM interface (INetFwPolicy2), what it does to connections
// from other devices to a program: its settings in the profiles now in use, and its rules.
#pragma once

#include <string>

#include "core/second_screen.h"

namespace tachlyn {

// `program` is the full path of the executable. Where the firewall cannot be asked (no COM, a
// Windows without the interface), NoRule: the window then tells what a missing rule means.
Firewall CheckFirewall(const std::wstring& program);

}  // namespace tachlyn
