// What the program relies on from the simulator's connection, gathered in one place: the UDP ports,
// the size of a gauge record and its flag bits, and the InSim packet ids.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tachlyn::sim {

// The option that gives the simulator its InSim port on the command line.
inline constexpr std::string_view kInsimOption = " /Insim=";

inline constexpr std::string_view kLoopback = "127.0.0.1";
inline constexpr std::uint16_t kDefaultInsimPort = 61000;  // the simulator's InSim port
inline constexpr std::uint16_t kListenPort = 61001;        // where InSim replies and gauges arrive

// Gauge (OutGauge) records are exactly this long on the wire.
inline constexpr std::size_t kGaugeRecordSize = 92;

// Flag bits of a gauge record.
namespace flags {
inline constexpr std::uint16_t kShiftLight = 0x0001;
inline constexpr std::uint16_t kHeadlights = 0x0002;
inline constexpr std::uint16_t kHandbrake = 0x0004;
inline constexpr std::uint16_t kPitLimiter = 0x0008;
inline constexpr std::uint16_t kTractionControl = 0x0010;
inline constexpr std::uint16_t kIndicatorLeft = 0x0040;
inline constexpr std::uint16_t kIndicatorRight = 0x0080;
inline constexpr std::uint16_t kRedLine = 0x0100;
inline constexpr std::uint16_t kKmh = 0x4000;
inline constexpr std::uint16_t kBar = 0x8000;
}  // namespace flags

// The InSim ids the program receives, in the order the datagram handler tests them, with the
// number of bytes read for each and the offset of the 16-bit Ack (-1: the packet has none).
enum class PacketKind : std::uint8_t {
  NLP,
  VER,
  STA,
  RST,
  REN,
  NCN,
  CNL,
  NPL,
  PLP,
  PLL,
  CPR,
  CLR,
  LAP,
  SP1,
  SP2,
  SP3,
  RES,
  REO,
};
struct PacketInfo {
  PacketKind kind;
  std::string_view id;
  std::size_t read_size;
  bool handled;  // sets Handled, so that a nonzero Ack is answered
  int ack_offset;
};
inline constexpr std::array<PacketInfo, 18> kPackets = {{
    {PacketKind::NLP, "NLP", 124, true, -1},
    {PacketKind::VER, "VER", 28, false, -1},
    {PacketKind::STA, "STA", 28, true, -1},
    {PacketKind::RST, "RST", 18, true, 16},
    {PacketKind::REN, "REN", 8, true, 6},
    {PacketKind::NCN, "NCN", 60, true, 58},
    {PacketKind::CNL, "CNL", 56, true, 54},
    {PacketKind::NPL, "NPL", 100, true, 98},
    {PacketKind::PLP, "PLP", 60, true, 58},
    {PacketKind::PLL, "PLL", 60, true, 58},
    {PacketKind::CPR, "CPR", 88, true, 86},
    {PacketKind::CLR, "CLR", 8, true, 6},
    {PacketKind::LAP, "LAP", 92, true, 90},
    {PacketKind::SP1, "SP1", 12, true, 10},
    {PacketKind::SP2, "SP2", 12, true, 10},
    {PacketKind::SP3, "SP3", 12, true, 10},
    {PacketKind::RES, "RES", 108, true, 106},
    {PacketKind::REO, "REO", 64, true, 62},
}};

constexpr const PacketInfo& Info(PacketKind kind) {
  return kPackets[static_cast<std::size_t>(kind)];
}

// Outgoing packets: the 24-byte ISI and the 8-byte value packet.
inline constexpr std::size_t kIsiSize = 24;
inline constexpr std::size_t kValuePacketSize = 8;

}  // namespace tachlyn::sim
