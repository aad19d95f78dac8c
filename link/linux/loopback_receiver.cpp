/*
 * Owns one loopback UDP socket and hands its queued datagrams out as views into buffers allocated
 * once. The constructor ties each message header to its own payload slot, source address and
 * control buffer. Bind opens the socket and arms a notifier that runs the caller's callback;
 * ReadBatch then refills the same buffers. A failed read and an empty queue both give an empty
 * span.
 */
#include "link/linux/loopback_receiver.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "link/listener_ports.h"

namespace tachlyn {
namespace {

// The largest payload of a UDP datagram over IPv4.
constexpr std::size_t kMaxDatagram = 65507;

// The kernel's time stamp of a received message, in nanoseconds; 0 when it has none.
std::int64_t ArrivalNs(msghdr& message) {
  for (cmsghdr* control = CMSG_FIRSTHDR(&message); control != nullptr;
       control = CMSG_NXTHDR(&message, control)) {
    if (control->cmsg_level != SOL_SOCKET || control->cmsg_type != SCM_TIMESTAMPNS) continue;
    timespec stamp{};
    // Copied out because control data need not be aligned for a timespec.
    std::memcpy(&stamp, CMSG_DATA(control), sizeof stamp);
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
    return std::int64_t{stamp.tv_sec} * 1'000'000'000 + stamp.tv_nsec;
  }
  return 0;
}

}  // namespace

LoopbackReceiver::LoopbackReceiver(QObject* parent)
    : QObject(parent),
      slots_(std::make_unique_for_overwrite<std::uint8_t[]>(kBatch * kMaxDatagram)) {
  // The headers keep raw pointers into this object, which cannot be copied. Slot 2 starts at byte
  // 131014.
  for (std::size_t i = 0; i < kBatch; ++i) {
    vectors_[i] = {slots_.get() + i * kMaxDatagram, kMaxDatagram};
    msghdr& header = messages_[i].msg_hdr;
    header.msg_name = &sources_[i];
    header.msg_iov = &vectors_[i];
    header.msg_iovlen = 1;
    header.msg_control = controls_[i].data();
  }
}

LoopbackReceiver::~LoopbackReceiver() { close(); }

Status LoopbackReceiver::Bind(std::uint16_t port, bool arrival_times, std::function<void()> ready) {
  // The old socket goes first, so a failed Bind leaves nothing listening.
  close();
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (socket < 0 ||
      ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Saved at once, as ::close may overwrite errno.
    const int error = errno;
    if (socket >= 0) ::close(socket);
    return Status::Failed(ListenFailure(port, std::strerror(error)));
  }
  descriptor_ = socket;
  const int on = 1;
  // If the kernel refuses the option, listening goes on and arrival_ns stays 0.
  arrival_times_ =
      arrival_times && ::setsockopt(socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0;
  notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [ready = std::move(ready)] { ready(); });
  return Status::Ok();
}

void LoopbackReceiver::close() {
  if (notifier_ != nullptr) {
    // close() may run inside the notifier's own signal, so deletion waits for the event loop;
    // disabling it stops wake-ups meanwhile.
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
  }
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

std::span<const LoopbackReceiver::Datagram> LoopbackReceiver::ReadBatch() {
  if (descriptor_ < 0) return {};
  // The kernel shortens the lengths of the address and the time stamp to what it wrote.
  for (std::size_t i = 0; i < kBatch; ++i) {
    messages_[i].msg_hdr.msg_namelen = sizeof sources_[i];
    messages_[i].msg_hdr.msg_controllen = arrival_times_ ? kControlSize : 0;
  }
  // With 20 datagrams queued this takes 16; the other 4 stay in the socket for the next call.
  const int count = ::recvmmsg(descriptor_, messages_.data(), kBatch, MSG_DONTWAIT, nullptr);
  if (count <= 0) return {};
  const auto read = static_cast<std::size_t>(count);
  for (std::size_t i = 0; i < read; ++i) {
    batch_[i] = {
        std::span<const std::uint8_t>(slots_.get() + i * kMaxDatagram, messages_[i].msg_len),
        ntohs(sources_[i].sin_port), arrival_times_ ? ArrivalNs(messages_[i].msg_hdr) : 0};
  }
  return std::span(batch_.data(), read);
}

}  // namespace tachlyn
