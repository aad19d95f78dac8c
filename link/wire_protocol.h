// The two wire protocols the simulator may speak: the old one (text ids, value packets, lamps in
// the gauge record's Flags) and today's binary InSim with the lamps in ShowLights.
#pragma once

#include <cstdint>

namespace tachlyn {

enum class WireProtocol : std::uint8_t { Old, Today };

constexpr WireProtocol OtherProtocol(WireProtocol protocol) {
  return protocol == WireProtocol::Old ? WireProtocol::Today : WireProtocol::Old;
}

}  // namespace tachlyn
