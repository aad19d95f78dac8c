// Datagrams for tests: InSim packets of a given id, size and Ack, and gauge records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/outgauge_record.h"
#include "link/outgoing_packets.h"
#include "link/simulator.h"
#include "link/wire.h"

namespace tachlyn::testing {

using Bytes = std::vector<std::uint8_t>;

// A packet of `size` bytes that starts with `id` and a zero byte, with `ack` at `ack_offset`.
inline Bytes Packet(std::string_view id, std::size_t size, std::uint16_t ack = 0,
                    int ack_offset = -1) {
  Bytes bytes(size, 0);
  for (std::size_t i = 0; i < id.size() && i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(id[i]);
  if (ack_offset >= 0 && static_cast<std::size_t>(ack_offset) + 2 <= size) {
    wire::PutU16(bytes, static_cast<std::size_t>(ack_offset), ack);
  }
  return bytes;
}

// A packet of the kind's full read size with its Ack in place.
inline Bytes Packet(sim::PacketKind kind, std::uint16_t ack = 0) {
  const sim::PacketInfo& info = sim::Info(kind);
  return Packet(info.id, info.read_size, ack, info.ack_offset);
}

inline Bytes Gauge(const GaugeFields& fields) {
  const auto record = EncodeGaugeRecord(fields);
  return {record.begin(), record.end()};
}

inline Bytes Value(std::string_view id, std::uint32_t value) {
  const auto packet = EncodeValuePacket(id, value);
  return {packet.begin(), packet.end()};
}

}  // namespace tachlyn::testing
