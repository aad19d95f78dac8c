/*
 * Turns each request into datagrams for the Outbox passed in. No state is kept here, so the order
 * of calls is the caller's to keep.
 */
#include "link/today/today_packets.h"

#include "link/today/outgoing9.h"

namespace tachlyn::today {

void TodayPackets::Open(const Outbox& out) const {
  // Goes first, as it opens the session. Answers arrive one port above out.port: 30000 for 29999.
  out.Send(EncodeIsi(static_cast<std::uint16_t>(out.port + 1)));
  out.Send(EncodeSmall(small::kSsg, 10));
  out.Send(EncodeTiny(tiny::kNcn));
  // The answer carries a non-zero ReqI, so RaceFeed takes the node counts and keeps its players.
  out.Send(EncodeTiny(tiny::kRst));
  out.Send(EncodeTiny(tiny::kSst));
}

void TodayPackets::KeepAlive(const Outbox& out) const { out.Send(EncodeTiny(tiny::kPing)); }

void TodayPackets::RequestState(const Outbox& out) const { out.Send(EncodeTiny(tiny::kSst)); }

void TodayPackets::RequestPlayersAndResults(const Outbox& out, std::uint32_t players,
                                            std::uint32_t /*results*/) const {
  if (players > 0) out.Send(EncodeTiny(tiny::kNpl));
  out.Send(EncodeTiny(tiny::kRes));
}

void TodayPackets::StopGauges(const Outbox& out) const { out.Send(EncodeSmall(small::kSsg, 0)); }

void TodayPackets::Close(const Outbox& out) const { out.Send(EncodeTiny(tiny::kClose, 0)); }

void TodayPackets::CloseWindow(const Outbox& out) const {
  // Sent before Close, while the session is still open.
  StopGauges(out);
  Close(out);
}

void TodayPackets::AnswerKeepAlive(const Outbox& out) { out.Send(EncodeTiny(tiny::kNone, 0)); }

}  // namespace tachlyn::today
