// Today's binary InSim and OutGauge as the stand-in speaks them: packet types, sub-types, sizes
// and bits. Every packet starts with Size (its length / 4), Type, ReqI and one data byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tachlyn::standin::today {

// The stand-in plays a simulator of this version, which speaks this InSim version.
inline constexpr std::uint8_t kInsimVersion = 9;

// Packet types (byte 1).
enum class Type : std::uint8_t {
  ISI = 1,
  VER = 2,
  TINY = 3,
  SMALL = 4,
  STA = 5,
  RST = 17,
  NCN = 18,
  CNL = 19,
  CPR = 20,
  NPL = 21,
  PLP = 22,
  PLL = 23,
  LAP = 24,
  SPX = 25,
  RES = 35,
  REO = 36,
  NLP = 37,
};

// Packet lengths in bytes; on the wire the Size byte holds a quarter of it.
inline constexpr std::size_t kIsiSize = 44;
inline constexpr std::size_t kVerSize = 20;
inline constexpr std::size_t kTinySize = 4;
inline constexpr std::size_t kSmallSize = 8;
inline constexpr std::size_t kStaSize = 28;
inline constexpr std::size_t kRstSize = 28;
inline constexpr std::size_t kNcnSize = 56;
inline constexpr std::size_t kCnlSize = 8;
inline constexpr std::size_t kCprSize = 36;
inline constexpr std::size_t kNplSize = 76;
inline constexpr std::size_t kPlayerNoticeSize = 4;  // PLP, PLL
inline constexpr std::size_t kLapSize = 20;
inline constexpr std::size_t kSpxSize = 16;
inline constexpr std::size_t kResSize = 84;
inline constexpr std::size_t kReoPlayers = 40;  // InSim 9
inline constexpr std::size_t kReoSize = 4 + kReoPlayers;
inline constexpr std::size_t kNodeLapSize = 6;  // one entry of an NLP

enum class Tiny : std::uint8_t {
  NONE = 0,
  VER = 1,
  CLOSE = 2,
  PING = 3,
  REPLY = 4,
  SST = 7,
  GTH = 8,
  NCN = 13,
  NPL = 14,
  RES = 15,
  NLP = 16,
  REO = 18,
  RST = 19,
};

enum class Small : std::uint8_t { SSP = 1, SSG = 2, RTP = 6, NLI = 7 };

// IS_ISI flags that change what the stand-in sends.
inline constexpr std::uint16_t kIsfNlp = 0x0010;

// IS_STA flags and values.
inline constexpr std::uint16_t kIssGame = 0x0001;
inline constexpr std::uint16_t kIssMulti = 0x0200;
inline constexpr std::uint16_t kIssVisible = 0x4000;
inline constexpr std::uint8_t kViewDriver = 3;
inline constexpr std::uint8_t kServerOk = 1;

inline constexpr std::uint8_t kTimingStandard = 0x40;    // IS_RST Timing, with the split count
inline constexpr std::uint8_t kConnectionRemote = 0x04;  // IS_NCN Flags
inline constexpr std::uint8_t kPlayerRemote = 0x04;      // IS_NPL PType
inline constexpr std::uint8_t kConfirmed = 0x02;         // IS_RES Confirm
inline constexpr std::uint8_t kNoFuelShown = 255;        // NPL Fuel, LAP and SPX Fuel200

// OutGauge: 92 bytes, 96 with the ID the simulator is set up to send.
inline constexpr std::size_t kGaugeSize = 92;
inline constexpr std::size_t kGaugeWithIdSize = 96;

// Flags of today's OutGauge record: two keys held, and the user's units.
namespace gauge_flags {
inline constexpr std::uint16_t kShiftKey = 0x0001;
inline constexpr std::uint16_t kCtrlKey = 0x0002;
inline constexpr std::uint16_t kTurbo = 0x2000;
inline constexpr std::uint16_t kKmh = 0x4000;
inline constexpr std::uint16_t kBar = 0x8000;
}  // namespace gauge_flags

// Lamps of DashLights (the car has them) and ShowLights (lit now).
namespace lights {
inline constexpr std::uint32_t kShift = 0x1;
inline constexpr std::uint32_t kFullBeam = 0x2;
inline constexpr std::uint32_t kHandbrake = 0x4;
inline constexpr std::uint32_t kPitSpeed = 0x8;
inline constexpr std::uint32_t kTc = 0x10;
inline constexpr std::uint32_t kSignalLeft = 0x20;
inline constexpr std::uint32_t kSignalRight = 0x40;
inline constexpr std::uint32_t kOilWarn = 0x100;
inline constexpr std::uint32_t kBattery = 0x200;
inline constexpr std::uint32_t kAbs = 0x400;
inline constexpr std::uint32_t kDipped = 0x4000;
inline constexpr std::uint32_t kFuelWarn = 0x8000;
inline constexpr std::uint32_t kNeutral = 0x20000;
}  // namespace lights

// A name of a packet type, a TINY or a SMALL, for the window and the log.
[[nodiscard]] std::string_view NameOf(Type type);
[[nodiscard]] std::string_view NameOf(Tiny tiny);
[[nodiscard]] std::string_view NameOf(Small small);

}  // namespace tachlyn::standin::today
