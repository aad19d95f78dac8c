// Today's binary InSim and OutGauge as the stand-in speaks them: packet types, sub-types, sizes
// and bits, from the layouts the dashboard reads, with the few values only the stand-in sends.
// Every packet starts with Size (its length / 4), Type, ReqI and one data byte. node-insim checks
// what comes of them (tests/wire).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link/today/insim9_layouts.h"

namespace tachlyn::standin::today {

// The numbers both ends of the wire share.
namespace layout = ::tachlyn::today;

// The stand-in plays a simulator of this version, which speaks this InSim version.
inline constexpr std::uint8_t kInsimVersion = layout::kInsimVersion;

// Packet types (byte 1).
enum class Type : std::uint8_t {
  ISI = layout::isp::kIsi,
  VER = layout::isp::kVer,
  TINY = layout::isp::kTiny,
  SMALL = layout::isp::kSmall,
  STA = layout::isp::kSta,
  MSO = 11,
  RST = layout::isp::kRst,
  NCN = layout::isp::kNcn,
  CNL = layout::isp::kCnl,
  CPR = layout::isp::kCpr,
  NPL = layout::isp::kNpl,
  PLP = layout::isp::kPlp,
  PLL = layout::isp::kPll,
  LAP = layout::isp::kLap,
  SPX = layout::isp::kSpx,
  TOC = 31,
  RES = layout::isp::kRes,
  REO = layout::isp::kReo,
  NLP = layout::isp::kNlp,
};

// Packet lengths in bytes; on the wire the Size byte holds a quarter of it.
inline constexpr std::size_t kIsiSize = layout::length::kIsi;
inline constexpr std::size_t kVerSize = layout::length::kVer;
inline constexpr std::size_t kTinySize = layout::length::kTiny;
inline constexpr std::size_t kSmallSize = layout::length::kSmall;
inline constexpr std::size_t kStaSize = layout::length::kSta;
inline constexpr std::size_t kRstSize = layout::length::kRst;
inline constexpr std::size_t kNcnSize = layout::length::kNcn;
inline constexpr std::size_t kCnlSize = layout::length::kCnl;
inline constexpr std::size_t kCprSize = layout::length::kCpr;
inline constexpr std::size_t kNplSize = layout::length::kNpl;
inline constexpr std::size_t kPlayerNoticeSize = layout::length::kPlp;  // PLP, PLL
inline constexpr std::size_t kLapSize = layout::length::kLap;
inline constexpr std::size_t kSpxSize = layout::length::kSpx;
inline constexpr std::size_t kResSize = layout::length::kRes;
inline constexpr std::size_t kTocSize = 8;
// IS_MSO: 8 bytes, then the message and a zero byte in 4 to 128 bytes.
inline constexpr std::size_t kMsoHeaderSize = 8;
inline constexpr std::size_t kMsoTextMost = 128;
inline constexpr std::size_t kReoSize = layout::length::kReo9;        // InSim 9: 40 places
inline constexpr std::size_t kNodeLapSize = layout::nlp::kEntrySize;  // one entry of an NLP

enum class Tiny : std::uint8_t {
  NONE = layout::tiny::kNone,
  VER = layout::tiny::kVer,
  CLOSE = layout::tiny::kClose,
  PING = layout::tiny::kPing,
  REPLY = layout::tiny::kReply,
  SST = layout::tiny::kSst,
  GTH = 8,
  CLR = layout::tiny::kClr,
  NCN = layout::tiny::kNcn,
  NPL = layout::tiny::kNpl,
  RES = layout::tiny::kRes,
  NLP = layout::tiny::kNlp,
  REO = layout::tiny::kReo,
  RST = layout::tiny::kRst,
};

enum class Small : std::uint8_t {
  SSP = 1,
  SSG = layout::small::kSsg,
  RTP = 6,
  NLI = layout::small::kNli
};

// IS_ISI flags that change what the stand-in sends.
inline constexpr std::uint16_t kIsfNlp = layout::isi::kFlagNlp;

// IS_STA flags and values.
inline constexpr std::uint16_t kIssGame = layout::sta::kFlagGame;
inline constexpr std::uint16_t kIssMulti = 0x0200;
inline constexpr std::uint16_t kIssVisible = 0x4000;
inline constexpr std::uint8_t kViewDriver = 3;
inline constexpr std::uint8_t kServerOk = 1;

inline constexpr std::uint8_t kTimingStandard = 0x40;    // IS_RST Timing, with the split count
inline constexpr std::uint8_t kConnectionRemote = 0x04;  // IS_NCN Flags
inline constexpr std::uint8_t kPlayerRemote = 0x04;      // IS_NPL PType
inline constexpr std::uint8_t kConfirmed = 0x02;         // IS_RES Confirm
inline constexpr std::uint8_t kMsoUser = 1;              // IS_MSO UserType: typed by a user
inline constexpr std::uint8_t kNoFuelShown = 255;        // NPL Fuel, LAP and SPX Fuel200

// OutGauge: 92 bytes, 96 with the ID the simulator is set up to send.
inline constexpr std::size_t kGaugeSize = layout::gauge::kLength;
inline constexpr std::size_t kGaugeWithIdSize = layout::gauge::kLengthWithId;

// Flags of today's OutGauge record: two keys held, and the user's units.
namespace gauge_flags {
inline constexpr std::uint16_t kShiftKey = layout::og::kShiftKey;
inline constexpr std::uint16_t kCtrlKey = layout::og::kCtrlKey;
inline constexpr std::uint16_t kTurbo = layout::og::kTurbo;
inline constexpr std::uint16_t kKmh = layout::og::kKm;
inline constexpr std::uint16_t kBar = layout::og::kBar;
}  // namespace gauge_flags

// Lamps of DashLights (the car has them) and ShowLights (lit now).
namespace lights {
inline constexpr std::uint32_t kShift = layout::dl::kShift;
inline constexpr std::uint32_t kFullBeam = layout::dl::kFullBeam;
inline constexpr std::uint32_t kHandbrake = layout::dl::kHandbrake;
inline constexpr std::uint32_t kPitSpeed = layout::dl::kPitSpeed;
inline constexpr std::uint32_t kTc = layout::dl::kTc;
inline constexpr std::uint32_t kSignalLeft = layout::dl::kSignalL;
inline constexpr std::uint32_t kSignalRight = layout::dl::kSignalR;
inline constexpr std::uint32_t kOilWarn = layout::dl::kOilWarn;
inline constexpr std::uint32_t kBattery = layout::dl::kBattery;
inline constexpr std::uint32_t kNeutral = 0x20000;
}  // namespace lights

// A name of a packet type, a TINY or a SMALL, for the window and the log.
[[nodiscard]] std::string_view NameOf(Type type);
[[nodiscard]] std::string_view NameOf(Tiny tiny);
[[nodiscard]] std::string_view NameOf(Small small);

}  // namespace tachlyn::standin::today
