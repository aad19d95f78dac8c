/*
 * Answers the datagrams of an old-protocol session and produces what the session sends by itself
 * as time passes. Receive tells packets apart by size: an ISI opens the session, a value packet is
 * decoded and handed to Answer, and other sizes are only noted in last_request_. Advance covers
 * the time since its previous call, which advanced_to_ms_ remembers. Both take the numbers of
 * packets that want an ACK from one counter.
 */
#include "sim/insim_responder.h"

#include <algorithm>
#include <utility>

#include "link/outgoing_packets.h"
#include "link/simulator.h"

namespace tachlyn::standin {
namespace {

// Copies N bytes without looking at the size, so callers must have compared it with N first.
template <std::size_t N>
std::array<std::uint8_t, N> Exactly(std::span<const std::uint8_t> datagram) {
  std::array<std::uint8_t, N> packet{};
  std::copy_n(datagram.begin(), N, packet.begin());
  return packet;
}

}  // namespace

// Runs from 1 to 65535 and then back to 1. It skips 0 because 0 goes out with packets that want no
// ACK, and an incoming ACK of 0 counts as a keep-alive.
std::uint16_t InsimResponder::NextAck() {
  last_ack_ = static_cast<std::uint16_t>(last_ack_ == 0xFFFF ? 1 : last_ack_ + 1);
  return last_ack_;
}

std::vector<Datagram> InsimResponder::Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms) {
  constexpr std::string_view kIsi = "ISI";
  if (datagram.size() == sim::kIsiSize && std::equal(kIsi.begin(), kIsi.end(), datagram.begin()) &&
      datagram[3] == 0) {
    reply_port_ = DecodeIsiReplyPort(Exactly<sim::kIsiSize>(datagram));
    connected_ = true;
    // The next Advance starts from here, so events from before the opening are not sent late.
    advanced_to_ms_ = now_ms;
    node_laps_.Start(node_laps_.Interval(), now_ms);
    last_request_ = "ISI";
    return {VersionPacket(), StatePacket(scenario_, script_.At(now_ms))};
  }
  if (datagram.size() != sim::kValuePacketSize) {
    last_request_ = "? " + std::to_string(datagram.size()) + " bytes";
    return {};
  }
  const auto packet = Exactly<sim::kValuePacketSize>(datagram);
  const DecodedValuePacket request = DecodeValuePacket(packet);
  // Noted before the connection check, so a request that comes too early still shows in
  // LastRequest.
  last_request_ = std::string(request.id) + " " + std::to_string(request.value);
  if (!connected_) return {};  // the simulator takes nothing before the ISI
  return Answer(request.id, request.value, now_ms);
}

std::vector<Datagram> InsimResponder::Answer(std::string_view id, std::uint32_t value,
                                             std::uint32_t now_ms) {
  if (id == "VER") return {VersionPacket()};
  if (id == "SST") return {StatePacket(scenario_, script_.At(now_ms))};
  if (id == "NPL") {
    // Tested before NextAck is called, so an index out of range gets no answer and uses up no
    // number.
    if (!Races(scenario_) || value >= kDrivers.size()) return {};
    return {PlayerPacket(static_cast<std::uint8_t>(value), NextAck())};
  }
  if (id == "RES") {
    const auto rows = ResultsAt(script_.At(now_ms));
    if (!Races(scenario_) || value >= rows.size()) return {};
    return {ResultPacket(static_cast<std::uint8_t>(value), rows[value], NextAck())};
  }
  if (id == "NLI") {
    node_laps_.Start(value, now_ms);
  } else if (id == "SSG") {
    gauge_request_ = value;
  } else if (id == "ACK") {
    ++(value == 0 ? keep_alives_ : acks_);
  } else if (id == "ISC") {
    connected_ = false;
  }
  return {};
}

std::vector<Datagram> InsimResponder::Advance(std::uint32_t now_ms) {
  // Moves on even while the session is closed, and does not go back: after 500, a call with 400
  // leaves 500 in place and sends nothing.
  const std::uint32_t from = std::exchange(advanced_to_ms_, std::max(advanced_to_ms_, now_ms));
  if (!connected_ || !Races(scenario_) || now_ms <= from) return {};

  Timeline due;
  // A held script has no events, but the node positions below keep coming and show the held
  // moment.
  const auto events = script_.Held() ? std::vector<RaceEvent>{} : RaceEventsBetween(from, now_ms);
  for (const RaceEvent& event : events) {
    const bool acked = event.kind != RaceEvent::Kind::State;
    due.Add(event.at_ms, EventPacket(scenario_, event, acked ? NextAck() : 0));
  }
  for (const std::uint32_t at : node_laps_.DueUntil(now_ms))
    due.Add(at, NodeLapPacket(script_.At(at)));
  return std::move(due).InOrder();
}

std::string InsimResponder::Upkeep() const {
  return "ACKs " + std::to_string(acks_) + ", keep-alives " + std::to_string(keep_alives_);
}

std::string InsimResponder::NameOf(const Datagram& datagram) const {
  return {reinterpret_cast<const char*>(datagram.data()),
          std::min<std::size_t>(3, datagram.size())};
}

}  // namespace tachlyn::standin
