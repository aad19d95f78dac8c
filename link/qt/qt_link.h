// The Link port on the loopback interface only: a Linux socket sends, others read waiting
// datagrams in batches (LoopbackReceiver). Datagrams are read on the main thread and handed one
// at a time to the receiver.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/link.h"
#include "link/recording.h"
#include "link/simulator.h"

namespace tachlyn {

class LoopbackReceiver;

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
  // Told, just before each datagram is handed over, when it reached its socket (nanoseconds of
  // the system clock) and its size, for listeners activated from now on. For measurements only:
  // the kernel then stamps every datagram.
  using ArrivalObserver = std::function<void(std::int64_t arrival_ns, std::size_t size)>;
  void ObserveArrivals(ArrivalObserver observer) { arrival_observer_ = std::move(observer); }
  // Every datagram received and sent from now on goes into this recording too (--record).
  void Record(recording::Writer writer) { recording_ = std::move(writer); }

  void Send(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
  [[nodiscard]] bool IsSenderActive() const override { return sender_active_; }
  void DeactivateSender() override;

  std::vector<std::string> ActivateListener(std::uint16_t extra_port) override;
  [[nodiscard]] bool IsListenerActive() const override;
  void DeactivateListener() override;

 private:
  static void Discard(LoopbackReceiver*& listener);
  void ReadPending();

  Receiver receiver_;
  ArrivalObserver arrival_observer_;
  int sender_ = -1;  // a socket's descriptor once the first datagram has been sent
  std::uint16_t sender_port_ = 0;
  bool sender_active_ = false;
  // 61001 and the extra port; null while not bound; children of this object.
  static constexpr std::size_t kListenerCount = 2;
  std::array<LoopbackReceiver*, kListenerCount> listeners_{};
  std::array<std::uint16_t, kListenerCount> ports_{};
  std::optional<recording::Writer> recording_;
  bool reading_ = false;
};

}  // namespace tachlyn
