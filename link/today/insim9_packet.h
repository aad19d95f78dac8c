// Recognising a datagram as one whole packet of today's InSim. A packet is taken only when its
// Size byte times 4 is the datagram's length and that length is exactly the one its type has (for
// IS_NLP the one its player count gives, for IS_REO either of the two versions'); anything else is
// not a packet at all, so no field is ever read past the datagram.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/today/insim9_layouts.h"

namespace tachlyn::today {

struct Packet {
  std::uint8_t type = 0;
  std::span<const std::uint8_t> bytes;  // the whole packet, as long as its type requires

  [[nodiscard]] std::uint8_t RequestId() const { return bytes[header::kReqI]; }
  // Byte 3: the SubT, PLID, UCID or NumP of the type.
  [[nodiscard]] std::uint8_t Data() const { return bytes[header::kData]; }
};

// The packet a datagram is, or none: only the types the program reads are recognised.
std::optional<Packet> ParsePacket(std::span<const std::uint8_t> datagram);

}  // namespace tachlyn::today
