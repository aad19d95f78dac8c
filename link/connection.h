// The InSim connection: opened when the menu's "Start connection to LFS" is chosen, kept alive by
// tmInsim, opened again by tmInsim when the simulator falls silent, and closed by the shutdown.
// Every packet the program sends goes out through here.
//
// The protocol is the one the settings force, or the one the simulator answers in: the opening
// of the protocol last answered goes out first (the old one at the first start), and when no
// answer has come by tmProtokoll the other protocol's opening follows. The first answer settles
// the protocol until the next start, or until a silent keep-alive period opens the connection
// again. From then on the opening goes out every kProbeMs until an InSim packet arrives, so that a
// simulator started again is picked up within seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/context.h"
#include "link/datagram_frame.h"
#include "link/insim_requests.h"
#include "link/old_packets.h"
#include "link/today/today_packets.h"
#include "link/wire_protocol.h"

namespace tachlyn {

class Connection final : public InsimRequests {
 public:
  static constexpr int kKeepAliveMs = 15000;
  // While the simulator is silent, tmInsim fires this often and sends the opening each time.
  static constexpr int kProbeMs = 2500;
  // Today's simulator answers the keep-alive (TINY_PING) even when idle, so with it the keep-alive
  // goes out this often, and a simulator that has gone is noticed within two of them (5 s) rather
  // than a whole 15-second period or two.
  static constexpr int kTodayKeepAliveMs = 2500;

  Connection(Context& context, DatagramFrame& frame) : context_(context), frame_(frame) {}

  // Starts tmInsim and listens on InsimPort + 1 and 61001 (a port that cannot be bound is
  // reported); with a port listening, sends the opening packets to InsimPort and answers true.
  [[nodiscard]] bool Start();
  // True when a simulator that spoke today's protocol fell silent: its players, connections and
  // results are stale, and players who are still there are asked for again once it answers.
  [[nodiscard]] bool tmInsimTimer();
  // The first opening went unanswered: the other protocol's goes out; after that, no more.
  void tmProtokollTimer();

  // An InSim packet arrived: the simulator is there, its session open, and it speaks `protocol`.
  void InsimPacketArrived(WireProtocol protocol);
  // InSim packets come from the port the connection sends to; anything else is a gauge record.
  [[nodiscard]] DatagramSource SourceOf(std::uint16_t source_port) const {
    return source_port == sender_port_ ? DatagramSource::InsimPort : DatagramSource::OtherPort;
  }
  [[nodiscard]] std::optional<WireProtocol> Protocol() const override { return protocol_; }

  // One ValuePacket to the simulator's InSim port; fire and forget.
  void SendValuePacket(std::string_view id, std::uint32_t value);
  // The requests of the race side, in the protocol spoken.
  void RequestState() override;
  void RequestPlayersAndResults(std::uint32_t players, std::uint32_t results) override;
  // Today's keep-alive from the simulator is answered in kind.
  void AnswerKeepAlive();

  [[nodiscard]] bool IsOpen() const;
  // Quit: gauges stopped and the session closed, then the listener and the sender are closed.
  void CloseOnQuit();
  // Window close after the pause: gauges stopped (today's session closed too) and the endpoints
  // closed, if they were opened
  // again.
  void CloseOnWindowClose();

 private:
  // The opening packets of the forced protocol, or of the one tried first.
  void Open();
  void SendOpeningPackets(WireProtocol protocol);
  void Settle(WireProtocol protocol);
  [[nodiscard]] const ProtocolPackets& PacketsOf(WireProtocol protocol) const;
  // The packets of the protocol settled on; while none is, those of the protocol tried first (the
  // one that answered last, the old one at the first start).
  [[nodiscard]] const ProtocolPackets& Packets() const;
  [[nodiscard]] Outbox Out() const { return {context_.ports.link, sender_port_}; }
  void CloseEndpoints();
  void UseTickInterval(bool probing);

  Context& context_;
  DatagramFrame& frame_;
  OldPackets old_packets_;
  today::TodayPackets today_packets_;
  std::uint16_t sender_port_ = sim::kDefaultInsimPort;  // InsimPort from each connection start
  bool opened_ = false;            // the opening packets went out at least once
  bool heard_since_tick_ = false;  // an InSim packet arrived since the last keep-alive
  int tick_ms_ = kKeepAliveMs;     // the interval tmInsim was given last
  std::optional<WireProtocol> protocol_;
  WireProtocol tried_first_ = WireProtocol::Old;
  bool tried_both_ = false;
};

}  // namespace tachlyn
