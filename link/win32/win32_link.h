// The Link port on Winsock, on the loopback interface only. Datagrams are read on the thread that
// runs the message loop and handed one at a time to the receiver.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/link.h"
#include "link/win32/udp_endpoint.h"

namespace tachlyn {

class Win32Link final : public Link {
 public:
  using Receiver = win32::UdpEndpoint::Receiver;

  Win32Link();

  // Where received datagrams go (the core's IdUDPServer1UDPRead).
  void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  void Send(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
  [[nodiscard]] bool IsSenderActive() const override { return sender_active_; }
  void DeactivateSender() override;

  std::vector<std::string> ActivateListener(std::uint16_t extra_port) override;
  [[nodiscard]] bool IsListenerActive() const override;
  void DeactivateListener() override;

 private:
  void ReadOne(std::size_t listener);

  Receiver receiver_;
  win32::UdpEndpoint sender_;
  bool sender_active_ = false;
  std::array<win32::UdpEndpoint, 2> listeners_;  // 61001 and the extra port; open while bound
  std::array<bool, 2> told_{};  // a datagram waits at the listener, told while the receiver ran
  bool reading_ = false;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace tachlyn
