// The packets of one protocol for each thing the connection asks of the simulator. The old
// protocol and today's each have one set; the connection uses the set of the protocol it speaks.
#pragma once

#include <cstdint>
#include <span>

#include "core/link.h"

namespace tachlyn {

// Where the packets go: the simulator's InSim port, through the Link port.
struct Outbox {
  Link& link;
  std::uint16_t port;

  void Send(std::span<const std::uint8_t> packet) const { link.Send(packet, port); }
};

class ProtocolPackets {
 public:
  virtual ~ProtocolPackets() = default;
  // The opening packet, asking for replies on port + 1, and the requests that follow it.
  virtual void Open(const Outbox& out) const = 0;
  // Sent every keep-alive period; the simulator answers it if the protocol lets it.
  virtual void KeepAlive(const Outbox& out) const = 0;
  virtual void RequestState(const Outbox& out) const = 0;
  virtual void RequestPlayersAndResults(const Outbox& out, std::uint32_t players,
                                        std::uint32_t results) const = 0;
  virtual void StopGauges(const Outbox& out) const = 0;
  virtual void Close(const Outbox& out) const = 0;
  // Closing the window after the pause: the gauges stopped, and the session closed where the
  // protocol asks every client that goes to say so.
  virtual void CloseWindow(const Outbox& out) const = 0;
};

}  // namespace tachlyn
