#include "link/qt/qt_link.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <algorithm>
#include <string>

#include "link/listener_ports.h"

namespace tachlyn {
namespace {

// The largest payload of a UDP datagram over IPv4.
constexpr std::size_t kMaxDatagram = 65507;

}  // namespace

QtLink::QtLink() : buffer_(kMaxDatagram) {}

QtLink::~QtLink() = default;

// A socket may be discarded by the handler of one of its own datagrams: it goes once control is
// back in the event loop.
void QtLink::Discard(QUdpSocket*& socket) {
  if (socket == nullptr) return;
  socket->close();
  socket->deleteLater();
  socket = nullptr;
}

void QtLink::Send(std::span<const std::uint8_t> datagram, std::uint16_t port) {
  if (sender_ == nullptr) {
    sender_ = new QUdpSocket(this);
    // On the loopback interface only: a socket that is not bound before its first send is bound
    // to every address.
    sender_->bind(QHostAddress(QHostAddress::LocalHost), 0);
  }
  sender_->writeDatagram(reinterpret_cast<const char*>(datagram.data()),
                         static_cast<qint64>(datagram.size()),
                         QHostAddress(QHostAddress::LocalHost), port);
  sender_active_ = true;
}

void QtLink::DeactivateSender() {
  Discard(sender_);
  sender_active_ = false;
}

std::vector<std::string> QtLink::ActivateListener(std::uint16_t extra_port) {
  const std::array<std::uint16_t, 2> ports = ListenerPorts(extra_port);
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (ports[i] == 0 || listeners_[i] != nullptr) continue;
    auto* socket = new QUdpSocket(this);
    if (std::string failure = Bind(*socket, ports[i]); !failure.empty()) {
      Discard(socket);
      failures.push_back(std::move(failure));
      continue;
    }
    connect(socket, &QUdpSocket::readyRead, this, &QtLink::ReadPending);
    listeners_[i] = socket;
  }
  return failures;
}

std::string QtLink::Bind(QUdpSocket& socket, std::uint16_t port) {
  // Not shared: a second program on the same port must fail here, not steal datagrams.
  if (socket.bind(QHostAddress(QHostAddress::LocalHost), port, QUdpSocket::DontShareAddress)) {
    return {};
  }
  return ListenFailure(port, socket.errorString().toStdString());
}

bool QtLink::IsListenerActive() const {
  return std::ranges::any_of(listeners_, [](const QUdpSocket* l) { return l != nullptr; });
}

void QtLink::DeactivateListener() {
  for (QUdpSocket*& listener : listeners_)
    Discard(listener);
}

// Every pending datagram of both sockets, one at a time. A handler that lets pending events run
// must not start another round of reading inside this one: the outer loop picks them up.
void QtLink::ReadPending() {
  if (reading_) return;
  reading_ = true;
  bool read_any = true;
  while (read_any && IsListenerActive()) {
    read_any = false;
    for (QUdpSocket* listener : listeners_) {
      // A handler may have closed the listener.
      if (listener == nullptr || !listener->hasPendingDatagrams()) continue;
      quint16 source_port = 0;
      const qint64 size =
          listener->readDatagram(reinterpret_cast<char*>(buffer_.data()),
                                 static_cast<qint64>(buffer_.size()), nullptr, &source_port);
      if (size < 0) continue;
      read_any = true;
      if (receiver_) {
        receiver_(std::span(buffer_.data(), static_cast<std::size_t>(size)), source_port);
      }
    }
  }
  reading_ = false;
}

}  // namespace tachlyn
