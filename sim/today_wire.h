// Today's binary InSim as the stand-in speaks it: the packet types and sub-types it sends or
// answers, as types of their own with a name each for its window and log. Their numbers, and
// every size, offset and bit the stand-in writes, come from the layouts the dashboard reads.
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

// Packet types (byte 1).
enum class Type : std::uint8_t {
  ISI = layout::isp::kIsi,
  VER = layout::isp::kVer,
  TINY = layout::isp::kTiny,
  SMALL = layout::isp::kSmall,
  STA = layout::isp::kSta,
  MSO = layout::isp::kMso,
  RST = layout::isp::kRst,
  NCN = layout::isp::kNcn,
  CNL = layout::isp::kCnl,
  CPR = layout::isp::kCpr,
  NPL = layout::isp::kNpl,
  PLP = layout::isp::kPlp,
  PLL = layout::isp::kPll,
  LAP = layout::isp::kLap,
  SPX = layout::isp::kSpx,
  TOC = layout::isp::kToc,
  RES = layout::isp::kRes,
  REO = layout::isp::kReo,
  NLP = layout::isp::kNlp,
  MCI = layout::isp::kMci,
};

enum class Tiny : std::uint8_t {
  NONE = layout::tiny::kNone,
  VER = layout::tiny::kVer,
  CLOSE = layout::tiny::kClose,
  PING = layout::tiny::kPing,
  REPLY = layout::tiny::kReply,
  SST = layout::tiny::kSst,
  GTH = layout::tiny::kGth,
  CLR = layout::tiny::kClr,
  NCN = layout::tiny::kNcn,
  NPL = layout::tiny::kNpl,
  RES = layout::tiny::kRes,
  NLP = layout::tiny::kNlp,
  REO = layout::tiny::kReo,
  RST = layout::tiny::kRst,
};

enum class Small : std::uint8_t {
  SSP = layout::small::kSsp,
  SSG = layout::small::kSsg,
  RTP = layout::small::kRtp,
  NLI = layout::small::kNli
};

// A name of a packet type, a TINY or a SMALL, for the window and the log.
[[nodiscard]] std::string_view NameOf(Type type);
[[nodiscard]] std::string_view NameOf(Tiny tiny);
[[nodiscard]] std::string_view NameOf(Small small);

}  // namespace tachlyn::standin::today
