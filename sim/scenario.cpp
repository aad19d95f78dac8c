/*
 * Translates between scenarios and their names through one table, so both directions agree.
 */
#include "sim/scenario.h"

#include <array>
#include <utility>

namespace tachlyn::standin {
namespace {

// A scenario without a row here cannot be parsed, and its name comes back empty.
constexpr std::array<std::pair<std::string_view, Scenario>, 3> kNames = {{
    {"drive", Scenario::Drive},
    {"race", Scenario::Race},
    {"all", Scenario::All},
}};

}  // namespace

std::optional<Scenario> ParseScenario(std::string_view name) {
  for (const auto& [text, scenario] : kNames) {
    if (text == name) return scenario;
  }
  return std::nullopt;
}

std::string_view ScenarioName(Scenario s) {
  for (const auto& [text, scenario] : kNames) {
    if (scenario == s) return text;
  }
  return {};
}

}  // namespace tachlyn::standin
