/*
 * Sorts a datagram by its bytes and source into an InSim packet or a gauge record, and hands a
 * parsed packet on to the consumer. The methods keep no state between calls. A source of OtherPort
 * rules out a packet, which is why the same source lets a record through on its length alone.
 */
#include "link/today/today_intake.h"

#include <algorithm>

#include "link/today/outgoing9.h"

namespace tachlyn::today {

std::optional<Packet> TodayIntake::InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                 DatagramSource source) {
  if (source == DatagramSource::OtherPort) return std::nullopt;
  return ParsePacket(datagram);
}

bool TodayIntake::IsGaugeRecord(std::span<const std::uint8_t> datagram, DatagramSource source) {
  if (datagram.size() != gauge::kLength && datagram.size() != gauge::kLengthWithId) return false;
  if (source == DatagramSource::OtherPort) return true;
  // The length check above has left only the two record lengths, so these header reads stay inside
  // the datagram.
  const std::uint8_t type = datagram[header::kType];
  const bool could_be_packet =
      datagram[header::kSize] * kSizeUnit == datagram.size() && type != 0 && type <= isp::kLastType;
  return !could_be_packet;
}

bool TodayIntake::IsTodaysOnly(std::span<const std::uint8_t> datagram) {
  if (datagram.size() == gauge::kLengthWithId) return true;
  if (datagram.size() != gauge::kLength) return false;
  // Runs from OilTemp through the four bytes of ShowLights: bytes 36 to 47, twelve in all.
  const auto spares = datagram.subspan(gauge::kOilTemp, gauge::kShowLights + 4 - gauge::kOilTemp);
  return datagram[gauge::kPlid] != 0 ||
         std::any_of(spares.begin(), spares.end(), [](std::uint8_t b) { return b != 0; });
}

bool TodayIntake::IsOpeningAnswer(std::span<const std::uint8_t> datagram, DatagramSource source) {
  const auto packet = InsimPacketOf(datagram, source);
  return packet && packet->type == isp::kVer && packet->RequestId() == kRequestId;
}

void TodayIntake::Consume(const Packet& packet, DatagramConsumer& consumer) {
  if (packet.type == isp::kTiny && packet.Data() == tiny::kNone) {
    consumer.AnswerKeepAlive();
    // A keep-alive ends here and never reaches the race decoder.
    return;
  }
  if (const auto race_packet = DecodeRacePacket(packet)) consumer.ConsumeTodayPacket(*race_packet);
}

}  // namespace tachlyn::today
