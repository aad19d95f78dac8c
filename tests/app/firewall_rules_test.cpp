#include "app/firewall_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tachlyn {
namespace {

TEST(FirewallRulesTest, ABlockingRuleWinsAndNoRuleLeavesItToWindows) {
  const FirewallSettings on{.enabled = true};
  const FirewallRule allows{};
  const FirewallRule blocks{.allows = false};
  struct Case {
    std::string what;
    FirewallSettings settings;
    std::vector<FirewallRule> rules;
    Firewall verdict;
  };
  const Case cases[] = {
      {"no firewall", {}, {blocks}, Firewall::Open},
      {"no rule", on, {}, Firewall::NoRule},
      {"a rule that allows", on, {allows}, Firewall::Open},
      // As a user without administrator rights gets it, made by Windows without a word.
      {"a rule that blocks", on, {blocks}, Firewall::Blocks},
      {"blocking wins", on, {allows, blocks}, Firewall::Blocks},
      {"every incoming connection blocked", {true, true}, {allows}, Firewall::Blocks},
      // Rules that do not concern the program listening for TCP now count for nothing.
      {"disabled", on, {{.enabled = false}, {.enabled = false, .allows = false}}, Firewall::NoRule},
      {"outbound", on, {{.inbound = false, .allows = false}}, Firewall::NoRule},
      {"another program", on, {{.allows = false, .for_this_program = false}}, Firewall::NoRule},
      {"another profile", on, {{.allows = false, .in_current_profile = false}}, Firewall::NoRule},
      {"UDP only", on, {{.allows = false, .for_tcp = false}}, Firewall::NoRule},
      {"allowed in another profile only", on, {{.in_current_profile = false}}, Firewall::NoRule},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirewallVerdict(c.settings, c.rules), c.verdict) << c.what;
  }
}

}  // namespace
}  // namespace tachlyn
