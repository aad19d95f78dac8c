// The old protocol's packets: the 24-byte ISI, then a value packet for every request.
#pragma once

#include "link/protocol_packets.h"

namespace tachlyn {

class OldPackets final : public ProtocolPackets {
 public:
  void Open(const Outbox& out) const override;
  void KeepAlive(const Outbox& out) const override;
  void RequestState(const Outbox& out) const override;
  // One request for each player and each result, by number.
  void RequestPlayersAndResults(const Outbox& out, std::uint32_t players,
                                std::uint32_t results) const override;
  void StopGauges(const Outbox& out) const override;
  void Close(const Outbox& out) const override;
  // Only the gauges stop; the session is left open.
  void CloseWindow(const Outbox& out) const override { StopGauges(out); }
};

}  // namespace tachlyn
