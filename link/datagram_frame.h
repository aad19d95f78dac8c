// The frame of every received datagram, IdUDPServer1UDPRead: it recognises the InSim packets by
// their id and their source, reads each into its own receive buffer and hands it to its consumer,
// takes a 92-byte datagram as a gauge record and passes it through the time filter, and answers a
// handled packet that carries a nonzero Ack.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "link/outgauge_record.h"
#include "link/simulator.h"

namespace tachlyn {

// What the frame drives: the consumers of the packets, the display steps of an accepted gauge
// record, and the acknowledgement. Any of them may throw to end the handling of the datagram.
class DatagramConsumer {
 public:
  virtual ~DatagramConsumer() = default;
  virtual void ConsumePacket(sim::PacketKind kind, std::span<const std::uint8_t> record) = 0;
  virtual void ShowGaugeRecord(const OutGaugeRecord& record) = 0;
  virtual void SendAck(std::uint16_t ack) = 0;
};

// Where a datagram came from, as far as the listener can tell. The simulator sends its InSim
// packets from its InSim port; gauge records come from wherever it sends them.
enum class DatagramSource : std::uint8_t {
  Unknown,    // told by its bytes alone: InSim by its id, and a gauge record by its size
  InsimPort,  // InSim by its id; a 92-byte one whose id no 92-byte packet has is a gauge record
  OtherPort,  // never an InSim packet: only ever a gauge record
};

class DatagramFrame {
 public:
  explicit DatagramFrame(DatagramConsumer& consumer) : consumer_(consumer) {}

  void IdUDPServer1UDPRead(std::span<const std::uint8_t> datagram,
                           DatagramSource source = DatagramSource::Unknown);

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
  void ReadGaugeRecord(std::span<const std::uint8_t> rest);
  void ApplyTimeFilter();
  std::span<std::uint8_t> BufferOf(sim::PacketKind kind);

  DatagramConsumer& consumer_;
  std::array<std::array<std::uint8_t, kLargestPacket>, kBufferCount> buffers_{};
  OutGaugeRecord record_;
};

}  // namespace tachlyn
