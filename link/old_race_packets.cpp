/*
 * Turns a receive record into the typed value of its kind. The caller's kind alone picks the
 * Decode; the record's id is not checked against it.
 */
#include "link/old_race_packets.h"

namespace tachlyn {

std::optional<OldRacePacket> DecodeOldRacePacket(sim::PacketKind kind,
                                                 std::span<const std::uint8_t> record) {
  using sim::PacketKind;
  switch (kind) {
    case PacketKind::NLP:
      return NlpPacket::Decode(record);
    case PacketKind::VER:
      return VerPacket::Decode(record);
    case PacketKind::STA:
      return StaPacket::Decode(record);
    case PacketKind::RST:
      return RstPacket::Decode(record);
    case PacketKind::CNL:
      return CnlPacket::Decode(record);
    case PacketKind::NPL:
      return NplPacket::Decode(record);
    case PacketKind::PLP:
      return PlpPacket::Decode(record);
    case PacketKind::PLL:
      return PllPacket::Decode(record);
    case PacketKind::LAP:
      return LapPacket::Decode(record);
    case PacketKind::SP1:
    case PacketKind::SP2:
    case PacketKind::SP3:
      // The split number comes from the record's third byte, not from kind: "SP2" gives 2.
      return SplitPacket::Decode(record);
    case PacketKind::RES:
      return ResPacket::Decode(record);
    // Named instead of left to a default, so compilers that warn about unhandled enumerators can
    // point out a new kind.
    case PacketKind::REN:
    case PacketKind::NCN:
    case PacketKind::CPR:
    case PacketKind::CLR:
    case PacketKind::REO:
      break;
  }
  return std::nullopt;
}

}  // namespace tachlyn
