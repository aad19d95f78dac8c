// The packets the program sends in today's protocol: the opening IS_ISI, and IS_TINY and
// IS_SMALL for every request, keep-alive and instruction.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "link/today/insim9_layouts.h"
#include "link/wire.h"

namespace tachlyn::today {

// The ReqI of every request; the simulator's answers carry it back.
inline constexpr std::uint8_t kRequestId = 1;
inline constexpr std::string_view kProgramName = "Tachlyn";

using IsiPacket = std::array<std::uint8_t, length::kIsi>;
using TinyPacket = std::array<std::uint8_t, length::kTiny>;
using SmallPacket = std::array<std::uint8_t, length::kSmall>;

template <std::size_t Length>
constexpr std::array<std::uint8_t, Length> Header(std::uint8_t type, std::uint8_t request_id,
                                                  std::uint8_t data) {
  static_assert(Length % kSizeUnit == 0);
  std::array<std::uint8_t, Length> packet{};
  packet[header::kSize] = static_cast<std::uint8_t>(Length / kSizeUnit);
  packet[header::kType] = type;
  packet[header::kReqI] = request_id;
  packet[header::kData] = data;
  return packet;
}

// The interval of node and lap positions (IS_NLP) and car positions (IS_MCI) the opening asks
// for: ten times a second, which the race engineer's delta and gaps need.
inline constexpr std::uint16_t kNodeLapIntervalMs = 100;

// Opens the session: the simulator answers IS_VER with kRequestId and sends everything to
// udp_port. A local program. The simulator sends node and lap positions (IS_NLP) and car
// positions (IS_MCI) only to an opening that sets ISF_NLP and ISF_MCI and a non-zero Interval,
// which serves both; SMALL_NLI could only change that interval afterwards.
inline IsiPacket EncodeIsi(std::uint16_t udp_port) {
  IsiPacket packet = Header<length::kIsi>(isp::kIsi, kRequestId, 0);
  wire::PutU16(packet, isi::kUdpPort, udp_port);
  wire::PutU16(packet, isi::kFlags, isi::kFlagLocal | isi::kFlagNlp | isi::kFlagMci);
  packet[isi::kInsimVer] = kInsimVersion;
  wire::PutU16(packet, isi::kInterval, kNodeLapIntervalMs);
  wire::PutText(packet, isi::kIName, isi::kTextWidth, kProgramName);
  return packet;
}

constexpr TinyPacket EncodeTiny(std::uint8_t subtype, std::uint8_t request_id = kRequestId) {
  return Header<length::kTiny>(isp::kTiny, request_id, subtype);
}

inline SmallPacket EncodeSmall(std::uint8_t subtype, std::uint32_t value) {
  SmallPacket packet = Header<length::kSmall>(isp::kSmall, 0, subtype);
  wire::PutU32(packet, small::kUVal, value);
  return packet;
}

}  // namespace tachlyn::today
