/*
 * Builds the bytes of the old protocol's packets from the scripted race. Each function looks up
 * the driver or the state it needs, fills a packet struct, encodes it and turns the result into a
 * Datagram. Nothing is kept between calls: the time and the ACK number come from the caller.
 */
#include "sim/race_packets.h"

#include "link/insim_packets.h"
#include "race/timing.h"

namespace tachlyn::standin {
namespace {

template <std::size_t N>
Datagram Bytes(const std::array<std::uint8_t, N>& packet) {
  return {packet.begin(), packet.end()};
}

}  // namespace

Datagram VersionPacket() {
  return Bytes(VerPacket{TextField<8>::From(kVersion), TextField<6>::From(kProduct)}.Encode());
}

Datagram StatePacket(Scenario scenario, std::uint32_t ms) {
  StaPacket sta;
  sta.Track = TextField<6>::From(kTrack);
  sta.Weather = kWeather;
  sta.Wind = kWind;
  // Without a race in the scenario, the session fields keep the defaults of StaPacket.
  if (Races(scenario)) {
    const SessionState state = RaceStateAt(ms);
    sta.StateFlags = state.in_session ? StaPacket::kInSession : 0;
    sta.ViewedPlayer = state.viewed_player;
    sta.PlayerTotal = state.player_total;
    sta.ResultTotal = state.result_total;
    sta.RaceMode = static_cast<std::uint8_t>(state.mode);
  }
  return Bytes(sta.Encode());
}

Datagram PlayerPacket(std::uint8_t player_index, std::uint16_t ack) {
  // Reaches only the drivers in kDrivers; at() throws for an index beyond them.
  const Driver& driver = kDrivers.at(player_index);
  return Bytes(NplPacket{NameOf(driver.user_name), NameOf(driver.player_name), driver.player_id,
                         player_index, ack}
                   .Encode());
}

// The result index is the place in the results, while the driver comes from the row, so the two
// usually differ.
Datagram ResultPacket(std::uint8_t result_index, const ResultRow& row, std::uint16_t ack) {
  const Driver& driver = kDrivers.at(row.player_index);
  return Bytes(ResPacket{NameOf(driver.user_name), NameOf(driver.player_name), row.laps,
                         driver.player_id, HundredthsToTime(row.time), result_index, ack}
                   .Encode());
}

Datagram NodeLapPacket(std::uint32_t ms) {
  NlpPacket nlp;
  nlp.NodeCount = kNodeCount;
  nlp.FinishNode = kFinishNode;
  const auto nodes = NodesAt(ms);
  nlp.EntryCount = static_cast<std::uint8_t>(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const NodeEntry& entry = nodes[i];
    // The node takes the low 13 bits and bits 8 to 10 of the lap the top three; the lap's low byte
    // follows separately. Node 100 in lap 300 gives 8192 + 100 = 8292 and then 44. Laps above 2047
    // lose their higher bits.
    nlp.Entries[i] = {
        static_cast<std::uint16_t>((entry.node & 0x1FFF) | (((entry.lap >> 8) & 0x7) << 13)),
        static_cast<std::uint8_t>(entry.lap), entry.player_id};
  }
  return Bytes(nlp.Encode());
}

Datagram EventPacket(Scenario scenario, const RaceEvent& event, std::uint16_t ack) {
  switch (event.kind) {
    case RaceEvent::Kind::State:
      // Uses the event's own time, so a late call still sends the state of that moment. The ACK
      // number is not used here.
      return StatePacket(scenario, event.at_ms);
    case RaceEvent::Kind::Restart:
      return Bytes(RstPacket{ack}.Encode());
    case RaceEvent::Kind::Split:
      return Bytes(
          SplitPacket{event.split, HundredthsToTime(event.time), event.player_index, ack}.Encode());
    case RaceEvent::Kind::Lap:
      return Bytes(LapPacket{HundredthsToTime(event.time), event.player_index, ack}.Encode());
    case RaceEvent::Kind::Result:
      return ResultPacket(event.result_index, event.row, ack);
  }
  return {};
}

}  // namespace tachlyn::standin
