// The old protocol's race packets as typed values, decoded once from the receive record of their
// kind. The kinds that carry nothing the program reads (REN, NCN, CPR, CLR, REO) have no value:
// the frame acknowledges them and hands nothing on.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "link/insim_packets.h"
#include "link/simulator.h"

namespace tachlyn {

using OldRacePacket = std::variant<NlpPacket, VerPacket, StaPacket, RstPacket, CnlPacket, NplPacket,
                                   PlpPacket, PllPacket, LapPacket, SplitPacket, ResPacket>;

// The value of a receive record of `kind` (as long as its read size), or none.
std::optional<OldRacePacket> DecodeOldRacePacket(sim::PacketKind kind,
                                                 std::span<const std::uint8_t> record);

}  // namespace tachlyn
