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
