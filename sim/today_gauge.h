// A gauge record of today's OutGauge: the lamps in DashLights and ShowLights, Flags with the held
// keys, the turbo gauge and the units, the viewed player, and the ID when the simulator is set
// up to send one.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/gauge_frame.h"
#include "sim/race_packets.h"

namespace tachlyn::standin::today {

// The lamps lit in a frame.
[[nodiscard]] std::uint32_t ShowLightsOf(const GaugeFrame& frame);
// The lamps the stand-in's cars have.
[[nodiscard]] std::uint32_t DashLights();
[[nodiscard]] std::uint16_t FlagsOf(const GaugeFrame& frame);

// 92 bytes, or 96 with an ID.
[[nodiscard]] Datagram EncodeGauge(const GaugeFrame& frame, std::uint32_t time,
                                   std::uint8_t player_id, std::optional<std::int32_t> id);

}  // namespace tachlyn::standin::today
