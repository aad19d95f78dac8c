// Today's datagrams: InSim packets, told by their Size and Type and taken only from the
// simulator's InSim port (or, with no port known, by their bytes alone), and gauge records of 92
// bytes, or 96 with an ID. Many packets can be 92 or 96 bytes long (a chat line IS_MSO of 81 to
// 88 characters, IS_NLP of 15 players, IS_PLH, IS_MAL), so a datagram of that length that could be
// a packet (its Size byte gives its length and its Type is one the simulator has) and might come
// from the InSim port is dropped: read as a record, a chat line would show as speed and gear, light
// lamps and fire the headlight relay. A record is lost that way only when the low bytes of its time
// happen to spell such a header, about one in a thousand.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/datagram_consumer.h"
#include "link/datagram_source.h"
#include "link/today/insim9_packet.h"

namespace tachlyn::today {

class TodayIntake {
 public:
  [[nodiscard]] static std::optional<Packet> InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                           DatagramSource source);
  // The simulator's answer to the opening IS_ISI: IS_VER carrying the opening's ReqI.
  [[nodiscard]] static bool IsOpeningAnswer(std::span<const std::uint8_t> datagram,
                                            DatagramSource source);
  // A gauge record of today: 92 or 96 bytes, and no possible packet from the InSim port.
  [[nodiscard]] static bool IsGaugeRecord(std::span<const std::uint8_t> datagram,
                                          DatagramSource source);
  // A 92-byte record the old simulator cannot have sent: byte 11 (PLID) or bytes 36 to 47
  // (OilTemp, DashLights, ShowLights) are set, which the old record leaves as zero spares; or a
  // record of 96 bytes, which the old simulator never sends.
  [[nodiscard]] static bool IsTodaysOnly(std::span<const std::uint8_t> datagram);

  // A keep-alive is answered; race packets go to the race model as typed values.
  static void Consume(const Packet& packet, DatagramConsumer& consumer);
};

}  // namespace tachlyn::today
