// The session's race information as InSim packets, built with the dashboard's own layouts.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/race_script.h"
#include "sim/scenario.h"

namespace tachlyn::standin {

using Datagram = std::vector<std::uint8_t>;

inline constexpr std::string_view kVersion = "0.7F";
inline constexpr std::string_view kProduct = "S3";

// The version of today's simulator the stand-in is: 0.7F speaks InSim version 9; 0.8B says it
// uses version 10 (higher than the 9 the dashboard asks for), and sends IS_REO, then 52 bytes
// long, only to a program that asked for version 10.
enum class Simulator : std::uint8_t { V07F, V08B };
struct SimulatorVersion {
  std::string_view text;
  std::uint8_t insim_version;
};
inline constexpr SimulatorVersion VersionOf(Simulator simulator) {
  return simulator == Simulator::V08B ? SimulatorVersion{"0.8B", 10}
                                      : SimulatorVersion{kVersion, 9};
}

[[nodiscard]] Datagram VersionPacket();
// The state at a time; with no race in the scenario, the simulator is not in a session.
[[nodiscard]] Datagram StatePacket(Scenario scenario, std::uint32_t ms);
[[nodiscard]] Datagram PlayerPacket(std::uint8_t player_index, std::uint16_t ack);
[[nodiscard]] Datagram ResultPacket(std::uint8_t result_index, const ResultRow& row,
                                    std::uint16_t ack);
[[nodiscard]] Datagram NodeLapPacket(std::uint32_t ms);
// The packet of a scripted event; `ack` goes into the kinds that carry one.
[[nodiscard]] Datagram EventPacket(Scenario scenario, const RaceEvent& event, std::uint16_t ack);

}  // namespace tachlyn::standin
