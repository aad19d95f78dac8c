// Datagrams of today's protocol for tests: packets with their header and fields in place, and
// gauge records with Flags and ShowLights.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "link/today/insim9_layouts.h"
#include "link/today/outgoing9.h"
#include "support/datagrams.h"

namespace tachlyn::testing::today9 {

namespace t = tachlyn::today;

// A packet of `length` bytes: Size = length / 4, the type, ReqI and byte 3; zeros after.
inline Bytes Packet(std::uint8_t type, std::size_t length, std::uint8_t data = 0,
                    std::uint8_t request_id = 0) {
  Bytes bytes(length, 0);
  // The length must be a multiple of the unit and at most 255 units, because the division drops a
  // remainder and the byte wraps: 1020 bytes give 255, 1024 would give 0.
  bytes[t::header::kSize] = static_cast<std::uint8_t>(length / t::kSizeUnit);
  bytes[t::header::kType] = type;
  bytes[t::header::kReqI] = request_id;
  bytes[t::header::kData] = data;
  return bytes;
}

inline Bytes Tiny(std::uint8_t subtype, std::uint8_t request_id = 0) {
  return Packet(t::isp::kTiny, t::length::kTiny, subtype, request_id);
}

// The simulator's answer to the opening.
inline Bytes Ver(std::string_view version, std::string_view product,
                 std::uint8_t request_id = t::kRequestId) {
  Bytes bytes = Packet(t::isp::kVer, t::length::kVer, 0, request_id);
  wire::PutText(bytes, t::ver::kVersion, t::ver::kVersionWidth, version);
  wire::PutText(bytes, t::ver::kProduct, t::ver::kProductWidth, product);
  // The version byte is fixed here, so a test of a differing version has to change it in the
  // returned bytes.
  bytes[t::ver::kInsimVer] = t::kInsimVersion;
  return bytes;
}

// The defaults describe a running race on BL1 without players, so a test names just the fields it
// is about.
struct StaFields {
  bool in_game = true;
  std::uint8_t view_plid = 0;
  std::uint8_t players = 0;
  std::uint8_t finished = 0;
  std::uint8_t race = 1;  // 1 race, 2 qualifying
  // A view, not a copy: the text must live until Sta has written it into the packet.
  std::string_view track = "BL1";
  std::uint8_t weather = 0;
  std::uint8_t wind = 0;
};
inline Bytes Sta(const StaFields& f) {
  Bytes bytes = Packet(t::isp::kSta, t::length::kSta);
  wire::PutU16(bytes, t::sta::kFlags, f.in_game ? t::sta::kFlagGame : 0);
  bytes[t::sta::kViewPlid] = f.view_plid;
  bytes[t::sta::kNumP] = f.players;
  bytes[t::sta::kNumFinished] = f.finished;
  bytes[t::sta::kRaceInProg] = f.race;
  wire::PutText(bytes, t::sta::kTrack, t::sta::kTrackWidth, f.track);
  bytes[t::sta::kWeather] = f.weather;
  bytes[t::sta::kWind] = f.wind;
  return bytes;
}

// A non-zero ReqI marks the answer to a request; 0 is a start that the simulator reports by
// itself.
inline Bytes Rst(std::uint16_t nodes, std::uint16_t finish, std::uint8_t request_id = 0) {
  Bytes bytes = Packet(t::isp::kRst, t::length::kRst, 0, request_id);
  wire::PutU16(bytes, t::rst::kNumNodes, nodes);
  wire::PutU16(bytes, t::rst::kFinish, finish);
  return bytes;
}

inline Bytes Ncn(std::uint8_t ucid, std::string_view user_name) {
  Bytes bytes = Packet(t::isp::kNcn, t::length::kNcn, ucid);
  wire::PutText(bytes, t::ncn::kUName, 24, user_name);
  return bytes;
}

// The UCID ties the player to a connection: Ncn(3, ...) followed by Npl(7, 3, ...) makes player 7
// belong to connection 3.
inline Bytes Npl(std::uint8_t plid, std::uint8_t ucid, std::string_view player_name) {
  Bytes bytes = Packet(t::isp::kNpl, t::length::kNpl, plid);
  bytes[t::npl::kUcid] = ucid;
  wire::PutText(bytes, t::npl::kPName, 24, player_name);
  return bytes;
}

inline Bytes Lap(std::uint8_t plid, std::uint32_t lap_ms, std::uint16_t laps_done,
                 std::uint32_t elapsed_ms = 0) {
  Bytes bytes = Packet(t::isp::kLap, t::length::kLap, plid);
  wire::PutU32(bytes, t::lap::kLTime, lap_ms);
  wire::PutU32(bytes, t::lap::kETime, elapsed_ms);
  wire::PutU16(bytes, t::lap::kLapsDone, laps_done);
  return bytes;
}

// The split number comes before its time, and both are plain integers, so swapped arguments still
// compile: Spx(7, 2, 45000) is player 7 at split 2 after 45 seconds.
inline Bytes Spx(std::uint8_t plid, std::uint8_t split, std::uint32_t split_ms,
                 std::uint32_t elapsed_ms = 0) {
  Bytes bytes = Packet(t::isp::kSpx, t::length::kSpx, plid);
  wire::PutU32(bytes, t::spx::kSTime, split_ms);
  wire::PutU32(bytes, t::spx::kETime, elapsed_ms);
  bytes[t::spx::kSplit] = split;
  return bytes;
}

// The result counts from 0 for the winner, whereas the position in NodeLap and McCar counts from
// 1.
inline Bytes Res(std::uint8_t plid, std::string_view user_name, std::string_view player_name,
                 std::uint32_t total_ms, std::uint16_t laps, std::uint8_t result) {
  Bytes bytes = Packet(t::isp::kRes, t::length::kRes, plid);
  wire::PutText(bytes, t::res::kUName, 24, user_name);
  wire::PutText(bytes, t::res::kPName, 24, player_name);
  wire::PutU32(bytes, t::res::kTTime, total_ms);
  wire::PutU16(bytes, t::res::kLapsDone, laps);
  bytes[t::res::kResultNum] = result;
  return bytes;
}

struct NodeLap {
  std::uint16_t node = 0;
  std::uint16_t lap = 0;
  std::uint8_t plid = 0;
  std::uint8_t position = 0;
};
inline Bytes Nlp(std::span<const NodeLap> entries) {
  // Packet needs a multiple of the size unit, so the length comes from LengthFor and is not summed
  // here; bytes after the last entry stay zero.
  Bytes bytes = Packet(t::isp::kNlp, t::nlp::LengthFor(entries.size()),
                       static_cast<std::uint8_t>(entries.size()));
  std::size_t at = t::nlp::kEntries;
  for (const NodeLap& e : entries) {
    wire::PutU16(bytes, at + t::nlp::kNode, e.node);
    wire::PutU16(bytes, at + t::nlp::kLap, e.lap);
    bytes[at + t::nlp::kPlid] = e.plid;
    bytes[at + t::nlp::kPosition] = e.position;
    // The field offsets are relative to the entry, so the base moves on one whole entry after its
    // fields are written.
    at += t::nlp::kEntrySize;
  }
  return bytes;
}
// Takes a braced list, as in Nlp({{12, 1, 7, 1}}) for node 12, lap 1, player 7, position 1. The
// list outlives the call, so viewing it is enough.
inline Bytes Nlp(std::initializer_list<NodeLap> entries) {
  return Nlp(std::span<const NodeLap>(entries.begin(), entries.size()));
}

// One car of IS_MCI: X and Y in metres, as the map's 1/65536 m.
struct McCar {
  std::uint16_t node = 0;
  std::uint16_t lap = 0;
  std::uint8_t plid = 0;
  std::uint8_t position = 0;
  double x = 0;
  double y = 0;
};
inline Bytes Mci(std::span<const McCar> cars) {
  Bytes bytes =
      Packet(t::isp::kMci, t::mci::LengthFor(cars.size()), static_cast<std::uint8_t>(cars.size()));
  std::size_t at = t::mci::kEntries;
  for (const McCar& c : cars) {
    wire::PutU16(bytes, at + t::mci::kNode, c.node);
    wire::PutU16(bytes, at + t::mci::kLap, c.lap);
    bytes[at + t::mci::kPlid] = c.plid;
    bytes[at + t::mci::kPosition] = c.position;
    // Goes through a signed integer because converting a negative double straight to unsigned is
    // undefined: -1.5 m becomes -98304, stored as 0xFFFE8000. Coordinates must stay within 32767 m
    // of the origin to fit.
    const auto units = [](double metres) {
      return static_cast<std::uint32_t>(
          static_cast<std::int32_t>(std::lround(metres * t::mci::kUnitsPerMetre)));
    };
    wire::PutU32(bytes, at + t::mci::kX, units(c.x));
    wire::PutU32(bytes, at + t::mci::kY, units(c.y));
    at += t::mci::kEntrySize;
  }
  return bytes;
}

// A gauge record of today: the old fields, today's Flags and ShowLights, optionally the ID.
inline Bytes Gauge(GaugeFields fields, std::uint32_t show_lights, bool with_id = false) {
  // The qualifier is needed: inside this namespace a plain Gauge finds this function, which hides
  // the outer one.
  Bytes bytes = testing::Gauge(fields);
  // Written after the encoding, so that these two values replace what the encoder put there.
  wire::PutU32(bytes, t::gauge::kShowLights, show_lights);
  wire::PutU32(bytes, t::gauge::kDashLights, 0xFFFF);
  if (with_id) {
    // The old size is the offset of the ID, so it must be read before the record grows by four
    // bytes.
    const std::size_t id_at = bytes.size();
    bytes.resize(id_at + 4);
    wire::PutU32(bytes, id_at, 7);
  }
  return bytes;
}

}  // namespace tachlyn::testing::today9
