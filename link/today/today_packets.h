// Today's packets for what the connection asks: IS_ISI and the requests by IS_TINY and IS_SMALL.
// Today has no request by number (players and results come all at once) and no per-packet
// acknowledgement; its keep-alive is a ping, which the simulator answers.
#pragma once

#include "link/protocol_packets.h"

namespace tachlyn::today {

class TodayPackets final : public ProtocolPackets {
 public:
  // IS_ISI asking for node positions every 500 ms, gauge records every 10 ms, the connections,
  // the nodes of the track and the state; IS_VER answers the IS_ISI.
  void Open(const Outbox& out) const override;
  void KeepAlive(const Outbox& out) const override;
  void RequestState(const Outbox& out) const override;
  // Every player (when there are any) and every result.
  void RequestPlayersAndResults(const Outbox& out, std::uint32_t players,
                                std::uint32_t results) const override;
  void StopGauges(const Outbox& out) const override;
  void Close(const Outbox& out) const override;
  // The gauges stopped and the session closed (TINY_CLOSE), as on quitting.
  void CloseWindow(const Outbox& out) const override;
  // The answer to the simulator's keep-alive.
  static void AnswerKeepAlive(const Outbox& out);
};

}  // namespace tachlyn::today
