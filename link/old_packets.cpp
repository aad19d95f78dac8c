/*
 * Translates the connection's requests into old-protocol packets and sends them at once through
 * the caller's Outbox, keeping no state between calls.
 */
#include "link/old_packets.h"

#include "link/outgoing_packets.h"

namespace tachlyn {
namespace {

void SendValue(const Outbox& out, std::string_view id, std::uint32_t value) {
  out.Send(EncodeValuePacket(id, value));
}

}  // namespace

void OldPackets::Open(const Outbox& out) const {
  // The sum is an int, so it is narrowed back to 16 bits: port 29999 asks for replies on 30000.
  out.Send(EncodeIsi(static_cast<std::uint16_t>(out.port + 1)));
  SendValue(out, "SSG", 10);
  SendValue(out, "SST", 0);
  SendValue(out, "NLI", 500);
  SendValue(out, "VER", 0);
}

void OldPackets::KeepAlive(const Outbox& out) const { SendValue(out, "ACK", 0); }

void OldPackets::RequestState(const Outbox& out) const { SendValue(out, "SST", 0); }

void OldPackets::RequestPlayersAndResults(const Outbox& out, std::uint32_t players,
                                          std::uint32_t results) const {
  // Numbers start at 0: three players send NPL 0, 1 and 2, and a count of zero sends nothing.
  for (std::uint32_t i = 0; i < players; ++i)
    SendValue(out, "NPL", i);
  for (std::uint32_t i = 0; i < results; ++i)
    SendValue(out, "RES", i);
}

void OldPackets::StopGauges(const Outbox& out) const { SendValue(out, "SSG", 0); }

void OldPackets::Close(const Outbox& out) const { SendValue(out, "ISC", 0); }

}  // namespace tachlyn
