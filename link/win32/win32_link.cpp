#include "link/win32/win32_link.h"

#include <algorithm>
#include <utility>

#include "link/listener_ports.h"

namespace tachlyn {

Win32Link::Win32Link() : buffer_(win32::UdpEndpoint::kMaxDatagram) {
  for (std::size_t i = 0; i < listeners_.size(); ++i)
    listeners_[i].OnReadable([this, i] { ReadOne(i); });
}

void Win32Link::Send(std::span<const std::uint8_t> datagram, std::uint16_t port) {
  sender_.Send(datagram, port);
  sender_active_ = true;
}

void Win32Link::DeactivateSender() {
  sender_.Close();
  sender_active_ = false;
}

std::vector<std::string> Win32Link::ActivateListener(std::uint16_t extra_port) {
  const std::array<std::uint16_t, 2> ports = ListenerPorts(extra_port);
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (ports[i] == 0 || listeners_[i].IsOpen()) continue;
    if (const Status bound = listeners_[i].Bind(ports[i]); !bound.ok()) {
      failures.push_back(ListenFailure(ports[i], bound.error()));
    }
  }
  return failures;
}

bool Win32Link::IsListenerActive() const {
  return std::ranges::any_of(listeners_, &win32::UdpEndpoint::IsOpen);
}

void Win32Link::DeactivateListener() {
  for (win32::UdpEndpoint& listener : listeners_)
    listener.Close();
  polled_ = {};
  read_ = {};
}

void Win32Link::PollWhatWasRead() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (!std::exchange(read_[i], false) || polled_[i]) continue;
    polled_[i] = listeners_[i].SetTelling(false);
  }
}

bool Win32Link::Polling() const { return std::ranges::find(polled_, true) != polled_.end(); }

void Win32Link::Poll() {
  if (reading_) return;
  reading_ = true;
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (!polled_[i]) continue;
    bool any = false;
    // A handler may close the listener, or stop the polling: it then has nothing more to read.
    // After the first datagram, the socket is asked before each read, so that no read ends the
    // poll by finding none; an empty datagram left waiting is the next poll's first.
    for (bool more = true; more && polled_[i];) {
      const auto received = listeners_[i].Receive(buffer_);
      if (!received) break;
      any = true;
      if (receiver_) receiver_(received->datagram, received->source_port);
      more = listeners_[i].HasWaiting();
    }
    if (!any && polled_[i]) {
      polled_[i] = false;
      listeners_[i].SetTelling(true);
    }
  }
  ReadTold();  // what a listener told of while a handler let the message loop run
  reading_ = false;
}

void Win32Link::StopPolling() {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (std::exchange(polled_[i], false)) listeners_[i].SetTelling(true);
  }
  read_ = {};
}

// One datagram of the listener that told of it. A handler that lets the message loop run gets no
// datagram inside its own call: what either listener told of meanwhile is read once it returns.
void Win32Link::ReadOne(std::size_t listener) {
  told_[listener] = true;
  if (reading_) return;
  reading_ = true;
  ReadTold();
  reading_ = false;
}

void Win32Link::ReadTold() {
  for (auto next = std::ranges::find(told_, true); next != told_.end();
       next = std::ranges::find(told_, true)) {
    *next = false;
    const auto listener = static_cast<std::size_t>(next - told_.begin());
    // A handler may have closed the listener: it then has nothing to read.
    const auto received = listeners_[listener].Receive(buffer_);
    if (!received) continue;
    read_[listener] = true;
    if (receiver_) receiver_(received->datagram, received->source_port);
  }
}

}  // namespace tachlyn
