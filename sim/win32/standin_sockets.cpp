/*
 * Carries datagrams between two UDP endpoints and the core, which decides what is sent; each call
 * reads the clock afresh, so late or merged window timers lose no session time.
 */
#include "sim/win32/standin_sockets.h"

namespace tachlyn::standin {

StandinSockets::StandinSockets(StandinCore& core) : core_(core) {
  const auto& port = core_.options().insim_port;
  if (!port) return;
  insim_port_ = insim_.Bind(*port);
  // Without a bound port nothing listens, and the status keeps the error.
  if (!insim_port_.ok()) return;
  // The callback holds this object's address, so the object must stay in place while it listens.
  insim_.Listen([this](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    Send(core_.Receive(datagram, source_port, SessionMs()));
  });
}

std::uint32_t StandinSockets::SessionMs() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return core_.SessionMs(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

void StandinSockets::Advance() {
  Send(core_.Advance(SessionMs()));
  for (const Replay::Datagram& datagram : core_.Replayed(SessionMs()))
    (datagram.from_insim_port ? insim_ : gauges_).Send(datagram.bytes, datagram.port);
}

void StandinSockets::SendGaugeRecord() {
  gauges_.Send(core_.NextGaugeRecord(SessionMs()), core_.options().gauge_port);
}

void StandinSockets::Send(const Outgoing& outgoing) {
  for (const Datagram& datagram : outgoing.datagrams)
    insim_.Send(datagram, outgoing.port);
}

}  // namespace tachlyn::standin
