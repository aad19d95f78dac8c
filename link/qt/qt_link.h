// The Link port on Qt's UDP sockets, on the loopback interface only. Datagrams are read on the
// main thread and handed one at a time to the receiver.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/link.h"
#include "link/simulator.h"

class QUdpSocket;

namespace tachlyn {

class QtLink final : public QObject, public Link {
  Q_OBJECT

 public:
  using Receiver =
      std::function<void(std::span<const std::uint8_t> datagram, std::uint16_t source_port)>;
  static constexpr std::uint16_t kListenPort = sim::kListenPort;

  QtLink();
  ~QtLink() override;
  QtLink(const QtLink&) = delete;
  QtLink& operator=(const QtLink&) = delete;

  // Where received datagrams go (the core's IdUDPServer1UDPRead).
  void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

  void Send(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
  [[nodiscard]] bool IsSenderActive() const override { return sender_active_; }
  void DeactivateSender() override;

  std::vector<std::string> ActivateListener(std::uint16_t extra_port) override;
  [[nodiscard]] bool IsListenerActive() const override;
  void DeactivateListener() override;

 private:
  // Empty when the socket listens on the port; otherwise why it cannot.
  static std::string Bind(QUdpSocket& socket, std::uint16_t port);
  static void Discard(QUdpSocket*& socket);
  void ReadPending();

  Receiver receiver_;
  QUdpSocket* sender_ = nullptr;  // children of this object
  bool sender_active_ = false;
  std::array<QUdpSocket*, 2> listeners_{};  // 61001 and the extra port; null while not bound
  bool reading_ = false;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace tachlyn
