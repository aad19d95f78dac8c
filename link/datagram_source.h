// Where a datagram came from, as far as the listener can tell. The simulator sends its InSim
// packets from its InSim port; gauge records come from wherever it sends them.
#pragma once

#include <cstdint>

namespace tachlyn {

enum class DatagramSource : std::uint8_t {
  // Told by its bytes alone: InSim by its id (today's by its Size and Type), a gauge record by
  // its size.
  Unknown,
  // InSim by its id; a 92-byte one whose id no 92-byte packet has is a gauge record. Today's
  // packets by their Size and Type; any other datagram of 92 or 96 bytes is a gauge record.
  InsimPort,
  OtherPort,  // never an InSim packet: only ever a gauge record
};

}  // namespace tachlyn
