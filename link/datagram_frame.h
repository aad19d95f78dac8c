// The frame of every received datagram, IdUDPServer1UDPRead: it recognises the InSim packets by
// their id and their source, reads each into its own receive buffer and hands it to its consumer,
// takes a 92-byte datagram as a gauge record and passes it through the time filter, and answers a
// handled packet that carries a nonzero Ack. In today's protocol the datagrams go to today's
// intake instead, and its gauge records pass the same time filter. Before the protocol is
// settled, datagrams are read the old way, except today's answer to the opening and gauge records
// only today's simulator sends.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/status.h"
#include "link/datagram_consumer.h"
#include "link/datagram_source.h"
#include "link/outgauge_record.h"
#include "link/simulator.h"
#include "link/today/today_intake.h"
#include "link/wire_protocol.h"

namespace tachlyn {

class DatagramFrame {
 public:
  explicit DatagramFrame(DatagramConsumer& consumer) : consumer_(consumer) {}

  void IdUDPServer1UDPRead(std::span<const std::uint8_t> datagram,
                           DatagramSource source = DatagramSource::Unknown);

  // The protocol the datagrams are read in; none while the connection finds it out, when they are
  // read in the old one and today's answer to the opening is recognised as well.
  void UseProtocol(std::optional<WireProtocol> protocol) { protocol_ = protocol; }

  // The connection start clears LastTime so that the next record is shown whatever its time.
  void ResetLastTime() { LastTime = 0; }

  [[nodiscard]] const OutGaugeRecord& Record() const { return record_; }
  // The receive buffer of a packet kind, as large as its read size; it keeps the bytes that a
  // shorter datagram did not reach.
  [[nodiscard]] std::span<const std::uint8_t> Buffer(sim::PacketKind kind) const;

  std::uint32_t LastTime = 0;   // Time of the last accepted record
  std::int32_t StaleCount = 0;  // records in a row that were not accepted

 private:
  static constexpr std::size_t kLargestPacket = 124;
  static constexpr std::size_t kBufferCount = 16;  // SP1, SP2 and SP3 share one buffer

  [[nodiscard]] static const sim::PacketInfo* InsimPacketOf(std::span<const std::uint8_t> datagram,
                                                            DatagramSource source);
  // Each answers why the handling of the datagram ended before its end, or Ok.
  Status Read(std::span<const std::uint8_t> datagram, DatagramSource source);
  Status ReadOld(std::span<const std::uint8_t> datagram, DatagramSource source);
  Status ReadToday(std::span<const std::uint8_t> datagram, DatagramSource source);
  Status ReadGaugeRecord(std::span<const std::uint8_t> rest);
  // Today's gauge record, its lamps moved to the old Flags bits; nothing when it is none.
  Status ReadTodaysGaugeRecord(std::span<const std::uint8_t> datagram, DatagramSource source);
  Status ApplyTimeFilter();
  std::span<std::uint8_t> BufferOf(sim::PacketKind kind);

  DatagramConsumer& consumer_;
  std::array<std::array<std::uint8_t, kLargestPacket>, kBufferCount> buffers_{};
  OutGaugeRecord record_;
  std::optional<WireProtocol> protocol_ = WireProtocol::Old;
};

}  // namespace tachlyn
