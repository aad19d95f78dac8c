/*
 * Turns the firewall's settings and a list of rules into one verdict, looking at the settings
 * first and then at the rules that apply.
 */
#include "app/firewall_rules.h"

#include <algorithm>

namespace tachlyn {

Firewall FirewallVerdict(const FirewallSettings& settings, std::span<const FirewallRule> rules) {
  if (!settings.enabled) return Firewall::Open;
  if (settings.blocks_all_inbound) return Firewall::Blocks;
  const auto applies = [](const FirewallRule& rule) {
    return rule.enabled && rule.inbound && rule.for_this_program && rule.in_current_profile &&
           rule.for_tcp;
  };
  // Blocking rules are searched first, so one that applies beside two that allow still yields
  // Blocks.
  if (std::ranges::any_of(rules, [&](const FirewallRule& r) { return applies(r) && !r.allows; }))
    return Firewall::Blocks;
  if (std::ranges::any_of(rules, [&](const FirewallRule& r) { return applies(r) && r.allows; }))
    return Firewall::Open;
  return Firewall::NoRule;
}

}  // namespace tachlyn
