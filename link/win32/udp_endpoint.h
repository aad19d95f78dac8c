// One Winsock UDP socket on the loopback interface, driven by the thread's message loop: it is
// bound to 127.0.0.1 (a given port, or any free one before its first send), sends to
// 127.0.0.1:port, and tells the thread that created it when datagrams are waiting, through a
// message-only window of its own (WSAAsyncSelect, FD_READ). Create, use and destroy it on that
// thread, which must run a message loop.
#pragma once

// Not windows.h: whoever includes this may include winsock2.h after it, which must come first.
#include <windef.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/status.h"

namespace tachlyn::win32 {

class UdpEndpoint {
 public:
  // One datagram read into the caller's buffer, and the port it was sent from.
  struct Received {
    std::span<const std::uint8_t> datagram;
    std::uint16_t source_port;
  };
  using Receiver =
      std::function<void(std::span<const std::uint8_t> datagram, std::uint16_t source_port)>;

  // The largest payload of a UDP datagram over IPv4.
  static constexpr std::size_t kMaxDatagram = 65507;

  // No socket yet: Bind makes one, and so does the first Send.
  UdpEndpoint();
  ~UdpEndpoint();
  UdpEndpoint(const UdpEndpoint&) = delete;
  UdpEndpoint& operator=(const UdpEndpoint&) = delete;

  // Binds a new socket to 127.0.0.1:port (0: any free port), for this endpoint alone: another
  // socket on the same port makes it fail, with the system's reason. An endpoint that is open
  // already is closed first.
  Status Bind(std::uint16_t port);
  // Sends one datagram to 127.0.0.1:port; an endpoint without a socket is bound to 127.0.0.1:0
  // first, so that it never sends from every address. Answers whether the datagram went out.
  bool Send(std::span<const std::uint8_t> datagram, std::uint16_t port);
  // Closes the socket; datagrams no longer arrive. Allowed inside the endpoint's own handlers.
  void Close();

  [[nodiscard]] bool IsOpen() const { return socket_ != kNoSocket; }
  // The port the socket is bound to; 0 without a socket.
  [[nodiscard]] std::uint16_t LocalPort() const;

  // The next waiting datagram, read into `buffer`; nothing when none is waiting (or the endpoint
  // is closed). A datagram longer than the buffer is dropped.
  std::optional<Received> Receive(std::span<std::uint8_t> buffer);
  // Whether a datagram of some length waits, asked without reading it: half the requests of a
  // read that finds none, under Wine. An empty datagram does not count.
  [[nodiscard]] bool HasWaiting() const;

  // Whether Winsock tells of waiting datagrams (on by default): an endpoint that is read at times
  // of the caller's own needs no message for each datagram. Switched on, it tells at once of
  // datagrams waiting already. Answers whether Winsock took the change.
  bool SetTelling(bool telling);

  // `on_readable` runs from the message loop whenever a datagram is waiting; it is to read one
  // with Receive. Each read makes Winsock tell again while more are waiting, so a read that finds
  // none (a request to the system of its own) is never needed. For reading several endpoints.
  void OnReadable(std::function<void()> on_readable) { on_readable_ = std::move(on_readable); }
  // Every datagram, one at a time, to `receiver`. A receiver that lets the message loop run does
  // not get a datagram inside another one: it gets the next one once it has returned.
  void Listen(Receiver receiver);

 private:
  // The messages of the endpoint's window: Winsock's notices of waiting datagrams.
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // A new socket bound to 127.0.0.1:port, or the system's reason why it cannot be.
  Status Open(std::uint16_t port);
  void ReadOne();

  // Winsock's SOCKET and INVALID_SOCKET.
  using Socket = UINT_PTR;
  static constexpr Socket kNoSocket = ~Socket{0};

  HWND window_ = nullptr;  // message-only, destroyed with the endpoint
  Socket socket_ = kNoSocket;
  std::function<void()> on_readable_;
  Receiver receiver_;
  std::vector<std::uint8_t> buffer_;  // for Listen; allocated when it is first called
  bool reading_ = false;
  bool told_ = false;  // a datagram waits that the receiver was running for
};

}  // namespace tachlyn::win32
