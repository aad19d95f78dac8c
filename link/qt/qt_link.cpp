#include "link/qt/qt_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "link/linux/loopback_receiver.h"
#include "link/listener_ports.h"

namespace tachlyn {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

QtLink::QtLink() = default;

QtLink::~QtLink() { DeactivateSender(); }

// A listener may be discarded by the handler of one of its own datagrams: it goes once control is
// back in the event loop.
void QtLink::Discard(LoopbackReceiver*& listener) {
  if (listener == nullptr) return;
  listener->close();
  listener->deleteLater();
  listener = nullptr;
}

// A plain socket rather than a QUdpSocket, which would load Qt's network library (some 2 MB of
// resident memory with what it links) for this alone.
void QtLink::Send(std::span<const std::uint8_t> datagram, std::uint16_t port) {
  if (sender_ < 0) {
    sender_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // On the loopback interface only: a socket that is not bound before its first send is bound
    // to every address.
    const sockaddr_in local = Loopback(0);
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    if (sender_ >= 0 &&
        ::bind(sender_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        ::getsockname(sender_, reinterpret_cast<sockaddr*>(&bound), &size) == 0) {
      sender_port_ = ntohs(bound.sin_port);
    } else if (sender_ >= 0) {
      // Never sent from every address: the next datagram tries again with a new socket.
      ::close(sender_);
      sender_ = -1;
    }
  }
  const sockaddr_in to = Loopback(port);
  if (sender_port_ != 0) {
    ::sendto(sender_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
             sizeof to);
  }
  recording::RecordDatagram(recording_, recording::Direction::Sent, sender_port_, port, datagram);
  sender_active_ = true;
}

void QtLink::DeactivateSender() {
  if (sender_ >= 0) ::close(sender_);
  sender_ = -1;
  sender_port_ = 0;
  sender_active_ = false;
}

std::vector<std::string> QtLink::ActivateListener(std::uint16_t extra_port) {
  const std::array<std::uint16_t, 2> ports = ListenerPorts(extra_port);
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (ports[i] == 0 || listeners_[i] != nullptr) continue;
    auto* socket = new LoopbackReceiver(this);
    // Not shared: a second program on the same port must fail here, not steal datagrams.
    if (const Status bound =
            socket->Bind(ports[i], static_cast<bool>(arrival_observer_), [this] { ReadPending(); });
        !bound.ok()) {
      Discard(socket);
      failures.push_back(bound.error());
      continue;
    }
    listeners_[i] = socket;
    ports_[i] = ports[i];
  }
  return failures;
}

bool QtLink::IsListenerActive() const {
  return std::ranges::any_of(listeners_, [](const LoopbackReceiver* l) { return l != nullptr; });
}

void QtLink::DeactivateListener() {
  for (LoopbackReceiver*& listener : listeners_)
    Discard(listener);
}

// Every pending datagram of both sockets, a batch of each in turn, handed over one at a time. A
// batch shorter than the most one read takes has emptied its socket, which is then not asked again
// in this round; what arrives after it wakes the listener anew. A handler that lets pending events
// run must not start another round of reading inside this one: the outer loop picks them up. A
// handler may close a listener: the rest of its batch goes with it.
void QtLink::ReadPending() {
  if (reading_) return;
  reading_ = true;
  std::array<bool, kListenerCount> may_hold_more{};
  may_hold_more.fill(true);
  while (IsListenerActive() && std::ranges::find(may_hold_more, true) != may_hold_more.end()) {
    for (std::size_t i = 0; i < kListenerCount; ++i) {
      LoopbackReceiver* const listener = listeners_[i];
      if (listener == nullptr || !may_hold_more[i]) {
        may_hold_more[i] = false;
        continue;
      }
      const std::span<const LoopbackReceiver::Datagram> batch = listener->ReadBatch();
      may_hold_more[i] = batch.size() == LoopbackReceiver::kBatch;
      for (const LoopbackReceiver::Datagram& datagram : batch) {
        if (arrival_observer_) arrival_observer_(datagram.arrival_ns, datagram.bytes.size());
        recording::RecordDatagram(recording_, recording::Direction::Received, ports_[i],
                                  datagram.source_port, datagram.bytes);
        if (receiver_) receiver_(datagram.bytes, datagram.source_port);
        if (listeners_[i] != listener) break;
      }
    }
  }
  reading_ = false;
}

}  // namespace tachlyn
