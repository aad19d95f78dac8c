// The Link port: the two UDP endpoints on the loopback interface. The sender sends InSim packets
// to the simulator; the listener receives its InSim packets and gauge records and hands each
// datagram, on the main thread and one at a time, to the core's IdUDPServer1UDPRead.
#pragma once

#include <cstdint>
#include <span>

#include "core/status.h"

namespace tachlyn {

class Link {
 public:
  virtual ~Link() = default;

  // Sends one datagram to 127.0.0.1:port, fire and forget. The first send brings the sender's
  // socket into being; it counts as active from then on until DeactivateSender.
  virtual void Send(std::span<const std::uint8_t> datagram, std::uint16_t port) = 0;
  [[nodiscard]] virtual bool IsSenderActive() const = 0;
  virtual void DeactivateSender() = 0;

  // Binds the listener to 127.0.0.1:61001 and, when extra_port is not 0 and not 61001, also to
  // 127.0.0.1:extra_port; both feed the same handler. Nothing happens when it is already active.
  // A failure names the address, the port and the reason, and leaves the listener inactive.
  virtual Status ActivateListener(std::uint16_t extra_port) = 0;
  [[nodiscard]] virtual bool IsListenerActive() const = 0;
  virtual void DeactivateListener() = 0;
};

}  // namespace tachlyn
