/*
 * Turns a recognised packet into one value of the RacePacket variant. DecodeRacePacket switches on
 * the type and fills a struct from fixed offsets, handing the two types with repeated entries to
 * NlpOf and MciOf. No state is kept between calls and no length is checked here: the reads rely on
 * ParsePacket having matched the length to the type.
 */
#include "link/today/race_packets.h"

#include <algorithm>

#include "link/wire.h"

namespace tachlyn::today {
namespace {

// Copies exactly Width bytes, whatever they hold; the caller must pass an offset with that many
// bytes after it.
template <std::size_t Width>
TextField<Width> TextAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  TextField<Width> field;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), Width, field.bytes.begin());
  return field;
}

Nlp NlpOf(const Packet& packet) {
  // Slots from NumP on keep their zero defaults, so packets with the same entries compare equal
  // under the defaulted ==, which looks at the whole array.
  Nlp nlp;
  nlp.NumP = packet.Data();  // at most nlp::kMaxEntries: ParsePacket checked it
  for (std::size_t i = 0; i < nlp.NumP; ++i) {
    const auto entry = packet.bytes.subspan(nlp::kEntries + i * nlp::kEntrySize, nlp::kEntrySize);
    nlp.Info[i] = {wire::U16(entry, nlp::kNode), wire::U16(entry, nlp::kLap), entry[nlp::kPlid],
                   entry[nlp::kPosition]};
  }
  return nlp;
}

Mci MciOf(const Packet& packet) {
  Mci mci;
  mci.NumC = packet.Data();  // at most mci::kMaxEntries: ParsePacket checked it
  for (std::size_t i = 0; i < mci.NumC; ++i) {
    const auto entry = packet.bytes.subspan(mci::kEntries + i * mci::kEntrySize, mci::kEntrySize);
    // Coordinates are read as unsigned words and the cast restores the sign: 0xFFFF0000 becomes
    // -65536, one metre below zero.
    mci.Info[i] = {wire::U16(entry, mci::kNode),
                   wire::U16(entry, mci::kLap),
                   entry[mci::kPlid],
                   entry[mci::kPosition],
                   static_cast<std::int32_t>(wire::U32(entry, mci::kX)),
                   static_cast<std::int32_t>(wire::U32(entry, mci::kY)),
                   static_cast<std::int32_t>(wire::U32(entry, mci::kZ)),
                   wire::U16(entry, mci::kSpeed)};
  }
  return mci;
}

}  // namespace

std::optional<RacePacket> DecodeRacePacket(const Packet& packet) {
  const auto b = packet.bytes;
  const std::uint8_t data = packet.Data();
  switch (packet.type) {
    case isp::kVer:
      return Ver{TextAt<ver::kVersionWidth>(b, ver::kVersion),
                 TextAt<ver::kProductWidth>(b, ver::kProduct), b[ver::kInsimVer]};
    case isp::kSta:
      // The initialisers are positional and must follow the member order of Sta; swapping two of
      // the neighbouring bytes would still compile.
      return Sta{(wire::U16(b, sta::kFlags) & sta::kFlagGame) != 0,
                 b[sta::kViewPlid],
                 b[sta::kNumP],
                 b[sta::kNumFinished],
                 b[sta::kRaceInProg],
                 TextAt<sta::kTrackWidth>(b, sta::kTrack),
                 b[sta::kWeather],
                 b[sta::kWind]};
    case isp::kRst:
      // A non-zero ReqI marks the answer to a request; a race start carries 0.
      return Rst{
          packet.RequestId() != 0,
          wire::U16(b, rst::kNumNodes),
          wire::U16(b, rst::kFinish),
          b[rst::kRaceLaps],
          {wire::U16(b, rst::kSplit1), wire::U16(b, rst::kSplit2), wire::U16(b, rst::kSplit3)}};
    case isp::kNcn:
      return Ncn{data, insim::Name(b, ncn::kUName), insim::Name(b, ncn::kPName)};
    case isp::kCnl:
      return Cnl{data};
    case isp::kCpr:
      return Cpr{data, insim::Name(b, cpr::kPName)};
    case isp::kNpl:
      return Npl{data, b[npl::kUcid], b[npl::kPType], insim::Name(b, npl::kPName)};
    case isp::kPlp:
      return Plp{data};
    case isp::kPll:
      return Pll{data};
    case isp::kLap:
      return Lap{data,
                 wire::U32(b, lap::kLTime),
                 wire::U32(b, lap::kETime),
                 wire::U16(b, lap::kLapsDone),
                 b[lap::kNumStops],
                 b[lap::kFuel200]};
    case isp::kSpx:
      // Split goes out as sent, without the clamp to 1 to 3 that RaceFeed applies.
      return Spx{data, wire::U32(b, spx::kSTime), wire::U32(b, spx::kETime), b[spx::kSplit]};
    case isp::kToc:
      return Toc{data, b[toc::kOldUcid], b[toc::kNewUcid]};
    case isp::kNlp:
      return NlpOf(packet);
    case isp::kMci:
      return MciOf(packet);
    case isp::kPla:
      return Pla{data, b[pla::kFact]};
    case isp::kCrs:
      return Crs{data};
    case isp::kRes:
      // Both times are handed on, since which one counts depends on the kind of session, which
      // IS_STA tells and this packet does not.
      return Res{data,
                 insim::Name(b, res::kUName),
                 insim::Name(b, res::kPName),
                 wire::U32(b, res::kTTime),
                 wire::U32(b, res::kBTime),
                 wire::U16(b, res::kLapsDone),
                 b[res::kResultNum]};
    case isp::kTiny:
      // Any other subtype, a keep-alive for one, yields no value.
      if (data == tiny::kClr) return Clr{};
      return std::nullopt;
    default:
      return std::nullopt;  // start orders, chat lines and the rest show nothing
  }
}

}  // namespace tachlyn::today
