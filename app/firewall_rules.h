// What Windows' firewall does to the program's connections from other devices, decided from its
// settings and rules as read (app/win32/firewall_check.cpp); plain logic, apart from the COM
// interface it is read through.
#pragma once

#include <span>

#include "core/second_screen.h"

namespace tachlyn {

// One rule of the firewall as it concerns the program listening for TCP connections.
struct FirewallRule {
  bool enabled = true;
  bool inbound = true;
  bool allows = true;              // else it blocks
  bool for_this_program = true;    // its program is ours (a rule for any program counts too)
  bool in_current_profile = true;  // it applies in a profile (domain, private, public) now in use
  bool for_tcp = true;             // TCP or any protocol
};

struct FirewallSettings {
  bool enabled = false;             // in a profile now in use
  bool blocks_all_inbound = false;  // "Block all incoming connections" in a profile now in use
};

// A rule that blocks wins over any that allows, as in Windows' firewall; no rule at all leaves it
// to Windows, which asks a user who may make one and blocks the program for any other.
Firewall FirewallVerdict(const FirewallSettings& settings, std::span<const FirewallRule> rules);

}  // namespace tachlyn
