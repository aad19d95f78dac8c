// Today's datagrams: InSim packets, told by their Size and Type and taken only from the
// simulator's InSim port (or, with no port known, by their bytes alone), and gauge records of 92
// bytes, or 96 with an ID. No InSim packet the program reads is 92 bytes long; a 96-byte one is an
// IS_NLP of 15 players, whose fourth byte (15) a gauge record has only at a time past 70 hours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "link/datagram_consumer.h"
#include "link/datagram_source.h"
#include "link/today/insim9_packet.h"
#include "link/today/race_feed.h"

namespace tachlyn::today {

class TodayIntake {
 public:
  [[nodiscard]] static std::optional<Packet> InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                           DatagramSource source);
  // The simulator's answer to the opening IS_ISI: IS_VER carrying the opening's ReqI.
  [[nodiscard]] static bool IsOpeningAnswer(std::span<const std::uint8_t> datagram,
                                            DatagramSource source);
  [[nodiscard]] static bool IsGaugeRecord(std::span<const std::uint8_t> datagram) {
    return datagram.size() == gauge::kLength || datagram.size() == gauge::kLengthWithId;
  }

  // A keep-alive is answered; race packets go to the race model.
  void Consume(const Packet& packet, DatagramConsumer& consumer);

 private:
  RaceFeed feed_;
};

}  // namespace tachlyn::today
