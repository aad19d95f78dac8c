// The Link port on Winsock, on the loopback interface only. Datagrams are read on the thread that
// runs the message loop and handed one at a time to the receiver.
// A listener is read when Winsock tells of a datagram; while datagrams keep coming, the program's
// own loop can read it instead once a frame (Poll), all that waits at once, with no message and
// no wake-up for each: under Wine each is a round trip to its server, and the gauge records
// come a hundred times a second. A poll that finds nothing has Winsock tell again.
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

  // For the program's loop, at its top, never inside a handler: the listeners read since the
  // last call are read by Poll from now on, and Winsock no longer tells of their datagrams.
  void PollWhatWasRead();
  // Whether some listener is to be read by Poll.
  [[nodiscard]] bool Polling() const;
  // Reads every datagram waiting at the listeners read by Poll; one that had none is told of by
  // Winsock again.
  void Poll();
  // Every listener is told of by Winsock again: another loop (a menu's, a box's) dispatches the
  // thread's messages from now on, and polls nothing.
  void StopPolling();

 private:
  void ReadOne(std::size_t listener);
  // Reads one datagram of each listener told of, until none is; inside reading_.
  void ReadTold();

  Receiver receiver_;
  win32::UdpEndpoint sender_;
  bool sender_active_ = false;
  std::array<win32::UdpEndpoint, 2> listeners_;  // 61001 and the extra port; open while bound
  std::array<bool, 2> told_{};    // a datagram waits at the listener, told while the receiver ran
  std::array<bool, 2> read_{};    // read when told of, since PollWhatWasRead
  std::array<bool, 2> polled_{};  // read by Poll; Winsock does not tell of it
  bool reading_ = false;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace tachlyn
