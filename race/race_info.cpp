#include "race/race_info.h"

#include "race/standings.h"
#include "race/timing.h"

namespace tachlyn {

void RaceInfo::StartUp() {
  race_.drivers.ClearDriverTable();
  SetUpStandingsGrid(context_.view());
}

void RaceInfo::Consume(sim::PacketKind kind, std::span<const std::uint8_t> record) {
  using sim::PacketKind;
  race_.UseLimitsOf(connection_.Protocol().value_or(WireProtocol::Old));
  switch (kind) {
    case PacketKind::NLP:
      NLP(NlpPacket::Decode(record));
      break;
    case PacketKind::VER:
      track_info_.VER(VerPacket::Decode(record));
      break;
    case PacketKind::STA:
      track_info_.STA(StaPacket::Decode(record));
      break;
    case PacketKind::RST:
      RST();
      break;
    case PacketKind::CNL:
      race_.drivers.CNL(CnlPacket::Decode(record));
      break;
    case PacketKind::NPL:
      NPL(NplPacket::Decode(record));
      break;
    case PacketKind::PLP:
      race_.drivers.PLP(PlpPacket::Decode(record));
      break;
    case PacketKind::PLL:
      race_.drivers.PLL(PllPacket::Decode(record));
      break;
    case PacketKind::LAP:
      LAP(race_, LapPacket::Decode(record));
      break;
    case PacketKind::SP1:
    case PacketKind::SP2:
    case PacketKind::SP3:
      SP(race_, SplitPacket::Decode(record));
      break;
    case PacketKind::RES:
      RES(race_.results, race_.drivers, ResPacket::Decode(record));
      break;
    // Acknowledged by the frame; nothing to record.
    case PacketKind::REN:
    case PacketKind::NCN:
    case PacketKind::CPR:
    case PacketKind::CLR:
    case PacketKind::REO:
      break;
  }
}

// With every slot taken the driver is left out and the program goes on; the report does not
// block the handling of datagrams.
void RaceInfo::NPL(const NplPacket& packet) {
  if (const Status status = race_.drivers.NPL(packet); !status.ok()) {
    context_.ports.dialogs.ReportError(status.error());
  }
}

// Every NLP packet ends with a redraw of the standings, the only time they are redrawn.
void RaceInfo::NLP(const NlpPacket& packet) {
  tachlyn::NLP(race_.drivers, packet);
  RedrawStandings(context_.view(), race_);
}

void RaceInfo::RST() {
  ClearRace();
  connection_.RequestState();
}

void RaceInfo::ForgetRace() {
  ClearRace();
  RedrawStandings(context_.view(), race_);
}

void RaceInfo::ClearRace() {
  race_.drivers.ClearDriverTable();
  ClearResults(race_.results);
  race_.SplitStage = 0;
}

}  // namespace tachlyn
