// The two packets the program sends: the 24-byte ISI that opens an InSim session, and the
// 8-byte ValuePacket (an id of three capital letters and a zero byte, then a 32-bit value) used
// for every other request.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/simulator.h"
#include "link/wire.h"

namespace tachlyn {

using IsiPacket = std::array<std::uint8_t, sim::kIsiSize>;
using ValuePacket = std::array<std::uint8_t, sim::kValuePacketSize>;

// "ISI", 0, then ReplyPort, the bytes 1 and 2, and 16 zero bytes.
constexpr IsiPacket EncodeIsi(std::uint16_t reply_port) {
  IsiPacket packet{};
  packet[0] = 'I';
  packet[1] = 'S';
  packet[2] = 'I';
  packet[4] = static_cast<std::uint8_t>(reply_port);
  packet[5] = static_cast<std::uint8_t>(reply_port >> 8);
  packet[6] = 1;
  packet[7] = 2;
  return packet;
}

// `id` is three capital letters, e.g. "SSG".
constexpr ValuePacket EncodeValuePacket(std::string_view id, std::uint32_t value) {
  ValuePacket packet{};
  for (std::size_t i = 0; i < 3 && i < id.size(); ++i) packet[i] = static_cast<std::uint8_t>(id[i]);
  for (std::size_t i = 0; i < 4; ++i) packet[4 + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return packet;
}

// The reading side, for the simulator stand-in: the id text of a value packet and its value.
struct DecodedValuePacket {
  std::string_view id;  // up to the first zero byte of the first four
  std::uint32_t value = 0;
};
inline DecodedValuePacket DecodeValuePacket(const ValuePacket& packet) {
  return {wire::Text(packet, 0, 4), wire::U32(packet, 4)};
}

inline std::uint16_t DecodeIsiReplyPort(const IsiPacket& packet) { return wire::U16(packet, 4); }

}  // namespace tachlyn
