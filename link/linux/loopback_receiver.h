// A UDP socket on 127.0.0.1 that takes its waiting datagrams in batches: Linux hands over several
// queued datagrams in one system call (recvmmsg), so a burst costs one wake-up and one call,
// where a QUdpSocket makes two or three calls for every datagram.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/status.h"

class QSocketNotifier;

namespace tachlyn {

class LoopbackReceiver final : public QObject {
 public:
  struct Datagram {
    std::span<const std::uint8_t> bytes;
    std::uint16_t source_port = 0;
    // When the datagram reached the socket, in nanoseconds of the system clock; 0 unless asked for.
    std::int64_t arrival_ns = 0;
  };
  // Datagrams taken by one call at most.
  static constexpr std::size_t kBatch = 16;

  explicit LoopbackReceiver(QObject* parent = nullptr);
  ~LoopbackReceiver() override;
  LoopbackReceiver(const LoopbackReceiver&) = delete;
  LoopbackReceiver& operator=(const LoopbackReceiver&) = delete;

  // Listens on 127.0.0.1:`port`, not shared with any other socket, or fails naming the port and
  // the system's reason. `ready` is called from the event loop whenever datagrams wait. With
  // `arrival_times` the kernel stamps each datagram with the time it reached the socket.
  Status Bind(std::uint16_t port, bool arrival_times, std::function<void()> ready);
  // Stops listening; the port is free again at once.
  void close();

  // The datagrams waiting, up to kBatch of them, whole; empty when none wait. They stay valid
  // until the next call.
  std::span<const Datagram> ReadBatch();

 private:
  int descriptor_ = -1;
  QSocketNotifier* notifier_ = nullptr;  // child of this object
  // One slot for the largest datagram per message; the kernel touches only the bytes it writes.
  std::unique_ptr<std::uint8_t[]> slots_;
  std::array<sockaddr_in, kBatch> sources_{};
  std::array<iovec, kBatch> vectors_{};
  std::array<mmsghdr, kBatch> messages_{};
  bool arrival_times_ = false;
  // Room for one time stamp per message.
  static constexpr std::size_t kControlSize = CMSG_SPACE(sizeof(timespec));
  // Aligned for the control headers the kernel writes into each buffer; every buffer's size is a
  // multiple of that alignment, so each one starts aligned.
  static_assert(kControlSize % alignof(cmsghdr) == 0);
  alignas(cmsghdr) std::array<std::array<char, kControlSize>, kBatch> controls_{};
  std::array<Datagram, kBatch> batch_{};
};

}  // namespace tachlyn
