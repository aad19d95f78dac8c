#include "link/today/today_intake.h"

#include "link/today/outgoing9.h"

namespace tachlyn::today {

std::optional<Packet> TodayIntake::InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                 DatagramSource source) {
  if (source == DatagramSource::OtherPort) return std::nullopt;
  return ParsePacket(datagram);
}

bool TodayIntake::IsOpeningAnswer(std::span<const std::uint8_t> datagram, DatagramSource source) {
  const auto packet = InsimPacketOf(datagram, source);
  return packet && packet->type == isp::kVer && packet->RequestId() == kRequestId;
}

void TodayIntake::Consume(const Packet& packet, DatagramConsumer& consumer) {
  if (packet.type == isp::kTiny && packet.Data() == tiny::kNone) {
    consumer.AnswerKeepAlive();
    return;
  }
  feed_.Feed(packet, consumer);
}

}  // namespace tachlyn::today
