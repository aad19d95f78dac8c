// What the stand-in's session plays: the drive, the race, or both at once.
#pragma once

#include <optional>
#include <string_view>

namespace tachlyn::standin {

enum class Scenario : std::uint8_t { Drive, Race, All };

[[nodiscard]] constexpr bool Drives(Scenario s) {
  return s != Scenario::Race;
}
[[nodiscard]] constexpr bool Races(Scenario s) {
  return s != Scenario::Drive;
}

[[nodiscard]] std::optional<Scenario> ParseScenario(std::string_view name);
[[nodiscard]] std::string_view ScenarioName(Scenario s);

}  // namespace tachlyn::standin
