// The Link port: the two UDP endpoints on the loopback interface. The sender sends InSim packets
// to the simulator; the listener receives its InSim packets and gauge records and hands each
// datagram, on the main thread and one at a time, to the core's IdUDPServer1UDPRead.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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
  // 127.0.0.1:extra_port; both feed the same handler, which also learns each datagram's source
  // port. A port already bound stays as it is. A port that cannot be bound does not keep the
  // other one from listening: the answer holds one failure for each such port, naming the
  // address, the port and the reason (empty: every port listens).
  virtual std::vector<std::string> ActivateListener(std::uint16_t extra_port) = 0;
  // Whether the listener is bound to at least one port.
  [[nodiscard]] virtual bool IsListenerActive() const = 0;
  virtual void DeactivateListener() = 0;
};

}  // namespace tachlyn
