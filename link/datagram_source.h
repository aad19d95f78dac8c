// Where a datagram came from, as far as the listener can tell. The simulator sends its InSim
// packets from its InSim port; gauge records come from wherever it sends them.
#pragma once

#include <cstdint>

namespace tachlyn {

enum class DatagramSource : std::uint8_t {
  Unknown,    // told by its bytes alone: InSim by its id, and a gauge record by its size
  InsimPort,  // InSim by its id; a 92-byte one whose id no 92-byte packet has is a gauge record
  OtherPort,  // never an InSim packet: only ever a gauge record
};

}  // namespace tachlyn
