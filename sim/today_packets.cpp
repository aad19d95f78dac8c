/*
 * Encodes the packets of today's InSim, each function returning one finished datagram except
 * EncodeMci, which may return several. They keep no state: the caller gives a moment of the
 * script, and the race as it stood then is looked up for player IDs, owners, names and counts.
 * Each goes through Packet, which fills the four header bytes, and places its fields by the
 * offsets in `layout`. Functions that take a `reqi` put it in the header; the others send 0 there.
 */
#include "sim/today_packets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "link/wire.h"

namespace tachlyn::standin::today {
namespace {

constexpr std::string_view kSkin = "DEFAULT";

// A packet of `size` bytes (a multiple of 4) with its header filled in.
class Packet {
 public:
  // The first byte holds the size in units of 4, so a size must be a multiple of 4 and at most
  // 1020. The rest starts as zero, and the encoders rely on that for fields they leave out.
  // `first` is the fourth byte, whose meaning depends on the type: a subtype, a count, a player or
  // a connection.
  Packet(Type type, std::size_t size, std::uint8_t reqi, std::uint8_t first = 0) : bytes_(size) {
    bytes_[0] = static_cast<std::uint8_t>(size / 4);
    bytes_[1] = static_cast<std::uint8_t>(type);
    bytes_[2] = reqi;
    bytes_[3] = first;
  }
  // The setters return the packet itself so that calls can be chained. Offsets count from the
  // start of the packet, header included.
  Packet& Byte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = value;
    return *this;
  }
  Packet& Word(std::size_t offset, std::uint16_t value) {
    wire::PutU16(bytes_, offset, value);
    return *this;
  }
  Packet& Unsigned(std::size_t offset, std::uint32_t value) {
    wire::PutU32(bytes_, offset, value);
    return *this;
  }
  Packet& Float(std::size_t offset, float value) {
    wire::PutF32(bytes_, offset, value);
    return *this;
  }
  Packet& Text(std::size_t offset, std::size_t width, std::string_view text) {
    wire::PutText(bytes_, offset, width, text);
    return *this;
  }
  // Returns a copy, so the packet can still be used afterwards.
  [[nodiscard]] Datagram Done() const { return bytes_; }

 private:
  Datagram bytes_;
};

// Keeps the low eight bits, so 256 would become 0; counts have to stay at 255 or below.
std::uint8_t Count(std::size_t n) { return static_cast<std::uint8_t>(n); }

// Times of the script are in hundredths, today's packets carry milliseconds.
std::uint32_t Ms(std::uint32_t hundredths) { return hundredths * 10; }

// A number plate of all eight characters, so no zero ends it.
std::string PlateOf(std::uint8_t player_index) {
  // Player 7 gets "TLN-0007". The ID may have four digits at most, or the unsigned subtraction
  // below would wrap. It is the driver's own ID from the table, so the plate does not depend on
  // the moment of the script.
  const std::string number = std::to_string(DriverOf(player_index).player_id);
  return "TLN-" + std::string(4 - number.size(), '0') + number;
}

bool InRace(std::uint8_t player_index, std::uint32_t ms, std::uint8_t players) {
  const auto in_race = PlayersInRaceAt(ms, players);
  return std::find(in_race.begin(), in_race.end(), player_index) != in_race.end();
}

std::uint16_t SplitNode(double share) {
  // A split lies its share of a lap beyond the finish line, and the remainder carries it past the
  // last node. With 400 nodes and the finish at 390, a share of 0.25 gives (390 + 100) % 400 = 90.
  return static_cast<std::uint16_t>((kFinishNode + static_cast<std::uint32_t>(share * kNodeCount)) %
                                    kNodeCount);
}

}  // namespace

Datagram EncodeTiny(Tiny subtype, std::uint8_t reqi) {
  return Packet(Type::TINY, layout::length::kTiny, reqi, static_cast<std::uint8_t>(subtype)).Done();
}

// Like a tiny packet, with its subtype in the fourth header byte, but with one 32-bit value after
// the header.
Datagram EncodeSmall(Small subtype, std::uint32_t value, std::uint8_t reqi) {
  return Packet(Type::SMALL, layout::length::kSmall, reqi, static_cast<std::uint8_t>(subtype))
      .Unsigned(layout::small::kUVal, value)
      .Done();
}

Datagram EncodeVer(std::uint8_t reqi, Simulator simulator) {
  const SimulatorVersion version = VersionOf(simulator);
  return Packet(Type::VER, layout::length::kVer, reqi)
      .Text(layout::ver::kVersion, layout::ver::kVersionWidth, version.text)
      .Text(layout::ver::kProduct, layout::ver::kProductWidth, kProduct)
      .Byte(layout::ver::kInsimVer, version.insim_version)
      .Done();
}

Datagram EncodeSta(Scenario scenario, std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  Packet sta(Type::STA, layout::length::kSta, reqi);
  sta.Float(layout::sta::kReplaySpeed, 1.0F)
      .Byte(layout::sta::kInGameCam, layout::sta::kViewDriver)
      .Text(layout::sta::kTrack, layout::sta::kTrackWidth, kTrack)
      .Byte(layout::sta::kWeather, kWeather)
      .Byte(layout::sta::kWind, kWind);
  // Without a race the state ends here: players, connections and laps stay zero and the
  // multiplayer flag is not set.
  if (!Races(scenario))
    return sta.Word(layout::sta::kFlags, layout::sta::kFlagGame | layout::sta::kFlagVisible).Done();
  const SessionState state = RaceStateAt(ms, players);
  const bool qualifying = state.mode == RaceMode::Qualifying;
  // Minutes and laps exclude each other: qualifying sends its minutes and 0 laps, a race its laps
  // and 0 minutes. All counts are taken at the same `ms`, so they agree with each other.
  return sta
      .Word(layout::sta::kFlags,
            layout::sta::kFlagGame | layout::sta::kFlagMulti | layout::sta::kFlagVisible)
      .Byte(layout::sta::kViewPlid, PlayerIdAt(state.viewed_player, ms, players))
      .Byte(layout::sta::kNumP, Count(PlayersInRaceAt(ms, players).size()))
      .Byte(layout::sta::kNumConns, Count(ConnectionsAt(ms, players).size()))
      .Byte(layout::sta::kNumFinished, state.result_total)
      .Byte(layout::sta::kRaceInProg, qualifying ? layout::sta::kQualifying : 1)
      .Byte(layout::sta::kQualMins, qualifying ? kQualifyingMinutes : 0)
      .Byte(layout::sta::kRaceLaps, qualifying ? 0 : kRaceLaps)
      .Byte(layout::sta::kServerStatus, layout::sta::kServerOk)
      .Done();
}

// The caller gives the mode, which is not looked up from `ms`; `ms` only decides who is counted as
// in the race.
Datagram EncodeRst(RaceMode mode, std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  const bool qualifying = mode == RaceMode::Qualifying;
  return Packet(Type::RST, layout::length::kRst, reqi)
      .Byte(layout::rst::kRaceLaps, qualifying ? 0 : kRaceLaps)
      .Byte(layout::rst::kQualMins, qualifying ? kQualifyingMinutes : 0)
      .Byte(layout::rst::kNumP, Count(PlayersInRaceAt(ms, players).size()))
      .Byte(layout::rst::kTiming, layout::rst::kTimingStandard | Count(kSplitShares.size()))
      .Text(layout::rst::kTrack, layout::sta::kTrackWidth, kTrack)
      .Byte(layout::rst::kWeather, kWeather)
      .Byte(layout::rst::kWind, kWind)
      .Word(layout::rst::kNumNodes, kNodeCount)
      .Word(layout::rst::kFinish, kFinishNode)
      .Word(layout::rst::kSplit1, SplitNode(kSplitShares[0]))
      .Word(layout::rst::kSplit2, SplitNode(kSplitShares[1]))
      .Word(layout::rst::kSplit3, SplitNode(kSplitShares[2]))
      .Done();
}

Datagram EncodeReo(std::uint32_t ms, std::uint8_t reqi, std::uint8_t players, std::size_t length) {
  // InSim 9's IS_REO has places for 40 players: a larger grid's start order is not sent whole.
  const auto in_race = PlayersInRaceAt(ms, players);
  // Each place is one byte, so the length less the header is how many fit; `length` must not be
  // smaller than the header. The count sent is that of the places filled, not of the grid, and
  // unused places stay zero.
  const std::size_t places = std::min(in_race.size(), length - layout::reo::kPlids);
  Packet reo(Type::REO, length, reqi, Count(places));
  for (std::size_t i = 0; i < places; ++i)
    reo.Byte(layout::reo::kPlids + i, PlayerIdAt(in_race[i], ms, players));
  return reo.Done();
}

// The host is told apart by its ID alone: it is sent as admin and local, every other connection as
// remote and without admin rights. `total` is passed on as the caller counted it.
Datagram EncodeNcn(const Connection& connection, std::uint8_t total, std::uint8_t reqi) {
  const bool host = connection.id == kHost.id;
  return Packet(Type::NCN, layout::length::kNcn, reqi, connection.id)
      .Text(layout::ncn::kUName, layout::width::kName, connection.user_name)
      .Text(layout::ncn::kPName, layout::width::kName, connection.player_name)
      .Byte(layout::ncn::kAdmin, host ? 1 : 0)
      .Byte(layout::ncn::kTotal, total)
      .Byte(layout::ncn::kFlags, host ? 0 : layout::ncn::kFlagRemote)
      .Done();
}

Datagram EncodeCnl(std::uint8_t connection_id, std::uint8_t total) {
  return Packet(Type::CNL, layout::length::kCnl, 0, connection_id)
      .Byte(layout::cnl::kReason, 0)
      .Byte(layout::cnl::kTotal, total)
      .Done();
}

Datagram EncodeCpr(const Connection& connection) {
  return Packet(Type::CPR, layout::length::kCpr, 0, connection.id)
      .Text(layout::cpr::kPName, layout::width::kName, connection.player_name)
      .Done();
}

// ID, owner and name are looked up at `ms`, as they can change during the session, while car and
// plate depend on the player index alone.
Datagram EncodeNpl(std::uint8_t player_index, std::uint32_t ms, std::uint8_t reqi,
                   std::uint8_t players) {
  const bool local = player_index == kViewedPlayer;
  const auto players_in_race = Count(PlayersInRaceAt(ms, players).size());
  return Packet(Type::NPL, layout::length::kNpl, reqi, PlayerIdAt(player_index, ms, players))
      .Byte(layout::npl::kUcid, OwnerAt(player_index, ms, players).id)
      .Byte(layout::npl::kPType, IsAiDriver(player_index) ? layout::npl::kPTypeAi
                                 : local                  ? 0
                                                          : layout::npl::kPTypeRemote)
      .Text(layout::npl::kPName, layout::width::kName, PlayerNameAt(player_index, ms, players))
      .Text(layout::npl::kPlate, layout::width::kPlate, PlateOf(player_index))
      .Text(layout::npl::kCName, layout::width::kCar, DriverOf(player_index).car)
      .Text(layout::npl::kSName, layout::width::kSkin, kSkin)
      .Byte(layout::npl::kNumP, players_in_race)
      .Byte(layout::npl::kFuel, layout::kFuelNotShown)
      .Done();
}

// Serves the types that carry no more than a header with a player ID. The length is that of PLP
// whatever the type, so a type with further fields must not be sent through here.
Datagram EncodePlayerNotice(Type type, std::uint8_t player_index, std::uint32_t ms,
                            std::uint8_t players) {
  return Packet(type, layout::length::kPlp, 0, PlayerIdAt(player_index, ms, players)).Done();
}

// Takes the player ID and both connections as given instead of looking them up, because the packet
// describes a change and one moment could supply only one of the two owners.
Datagram EncodeToc(std::uint8_t player_id, std::uint8_t old_connection,
                   std::uint8_t new_connection) {
  return Packet(Type::TOC, layout::length::kToc, 0, player_id)
      .Byte(layout::toc::kOldUcid, old_connection)
      .Byte(layout::toc::kNewUcid, new_connection)
      .Done();
}

// The ID is looked up at the time of the event, not of the encoding, so a packet built later still
// names the player as of the lap. A lap of 15140 hundredths is sent as 151400 ms.
Datagram EncodeLap(const RaceEvent& lap, std::uint8_t players) {
  return Packet(Type::LAP, layout::length::kLap, 0,
                PlayerIdAt(lap.player_index, lap.at_ms, players))
      .Unsigned(layout::lap::kLTime, Ms(lap.time))
      .Unsigned(layout::lap::kETime, Ms(lap.elapsed))
      .Word(layout::lap::kLapsDone, lap.laps_done)
      .Byte(layout::lap::kFuel200, layout::kFuelNotShown)
      .Done();
}

// Looked up and converted as for a lap; `time` goes out as the split time and `elapsed` as the
// time since the start.
Datagram EncodeSpx(const RaceEvent& split, std::uint8_t players) {
  return Packet(Type::SPX, layout::length::kSpx, 0,
                PlayerIdAt(split.player_index, split.at_ms, players))
      .Unsigned(layout::spx::kSTime, Ms(split.time))
      .Unsigned(layout::spx::kETime, Ms(split.elapsed))
      .Byte(layout::spx::kSplit, split.split)
      .Byte(layout::spx::kFuel200, layout::kFuelNotShown)
      .Done();
}

// User name and car come from the driver table, while ID and player name are those at `ms`, the
// moment given by the caller. Both times are turned from hundredths into milliseconds.
Datagram EncodeRes(const ResultRow& row, std::uint8_t result_num, std::uint8_t result_count,
                   std::uint8_t reqi, std::uint32_t ms, std::uint8_t players) {
  const Driver& driver = DriverOf(row.player_index);
  return Packet(Type::RES, layout::length::kRes, reqi, PlayerIdAt(row.player_index, ms, players))
      .Text(layout::res::kUName, layout::width::kName, driver.user_name)
      .Text(layout::res::kPName, layout::width::kName, PlayerNameAt(row.player_index, ms, players))
      .Text(layout::res::kPlate, layout::width::kPlate, PlateOf(row.player_index))
      .Text(layout::res::kCName, layout::width::kCar, driver.car)
      .Unsigned(layout::res::kTTime, Ms(row.session_time))
      .Unsigned(layout::res::kBTime, Ms(row.best_lap))
      .Byte(layout::res::kConfirm, layout::res::kConfirmed)
      .Word(layout::res::kLapsDone, row.laps)
      .Byte(layout::res::kResultNum, result_num)
      .Byte(layout::res::kNumRes, result_count)
      .Done();
}

Datagram EncodeNlp(std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  const auto in_race = PlayersInRaceAt(ms, players);
  const auto nodes = NodesAt(ms, players);
  const auto order = RunningOrderAt(ms, players);
  // The length, the count in the header and the loop below all go by the same list; if they
  // differed, entries would be written past the end or read as empty.
  Packet nlp(Type::NLP, layout::nlp::LengthFor(in_race.size()), reqi, Count(in_race.size()));
  std::size_t offset = layout::nlp::kEntries;
  // Entries follow the order of the players in the race, not the running order, so each carries
  // its position.
  for (const std::uint8_t index : in_race) {
    // The running position among the players in the race.
    std::uint8_t position = 1;
    // Counts only drivers who are in the race. With a running order of 4, 2, 7 and player 2 out of
    // the race, player 7 gets position 2.
    for (const std::uint8_t ahead : order) {
      if (ahead == index) break;
      if (std::find(in_race.begin(), in_race.end(), ahead) != in_race.end()) ++position;
    }
    nlp.Word(offset + layout::nlp::kNode, nodes[index].node)
        .Word(offset + layout::nlp::kLap, nodes[index].lap)
        .Byte(offset + layout::nlp::kPlid, PlayerIdAt(index, ms, players))
        .Byte(offset + layout::nlp::kPosition, position);
    offset += layout::nlp::kEntrySize;
  }
  return nlp.Done();
}

std::vector<Datagram> EncodeMci(std::uint32_t ms, std::uint8_t players) {
  constexpr std::uint8_t kFirst = 0x40;  // CCI_FIRST
  constexpr std::uint8_t kLast = 0x80;   // CCI_LAST
  constexpr std::uint32_t kSpeedSpanMs = 100;
  const auto in_race = PlayersInRaceAt(ms, players);
  const auto nodes = NodesAt(ms, players);
  // Where everyone was 100 ms earlier, to derive speeds from. The test keeps the unsigned
  // subtraction from wrapping just after the start.
  const auto before = NodesAt(ms >= kSpeedSpanMs ? ms - kSpeedSpanMs : 0, players);
  const auto order = RunningOrderAt(ms, players);
  // The track is laid out as a circle round the origin whose circumference is the track's length,
  // so a car's share of the lap gives its angle.
  const double radius = kTrackMetres / (2 * std::numbers::pi);
  // Coordinates can be negative: the step through int32 keeps the sign as two's complement, so -1
  // unit is sent as 0xFFFFFFFF. Converting a negative double straight to unsigned would be
  // undefined.
  const auto units = [](double metres) {
    return static_cast<std::uint32_t>(
        static_cast<std::int32_t>(std::lround(metres * layout::mci::kUnitsPerMetre)));
  };
  std::vector<Datagram> packets;
  // A packet holds kMaxEntries cars at most, so a larger grid is split: if 16 fit, 20 cars go out
  // as 16 and 4. With no one in the race no packet is made.
  for (std::size_t from = 0; from < in_race.size(); from += layout::mci::kMaxEntries) {
    const std::size_t count = std::min(in_race.size() - from, layout::mci::kMaxEntries);
    Packet mci(Type::MCI, layout::mci::LengthFor(count), 0, Count(count));
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t index = in_race[from + k];
      std::uint8_t position = 1;
      for (const std::uint8_t ahead : order) {
        if (ahead == index) break;
        if (std::find(in_race.begin(), in_race.end(), ahead) != in_race.end()) ++position;
      }
      const NodeEntry& node = nodes[index];
      const double angle = 2 * std::numbers::pi * node.share;
      // From share 0.999 to 0.0005 the difference is -0.9985, and adding one lap gives 0.0015. On
      // a track of 4000 m that is 6 m in 100 ms, or 60 m/s.
      double moved = node.share - before[index].share;
      if (moved < 0) moved += 1;  // across the line
      const double metres_per_second = moved * kTrackMetres * 1000.0 / kSpeedSpanMs;
      std::uint8_t info = 0;
      // The marks count over the whole grid, not per packet: the first sits in the first packet
      // and the last in the last one. A lone car gets both, 0xC0.
      if (from + k == 0) info |= kFirst;
      if (from + k + 1 == in_race.size()) info |= kLast;
      const std::size_t at = layout::mci::kEntries + k * layout::mci::kEntrySize;
      mci.Word(at + layout::mci::kNode, node.node)
          .Word(at + layout::mci::kLap, node.lap)
          .Byte(at + layout::mci::kPlid, PlayerIdAt(index, ms, players))
          .Byte(at + layout::mci::kPosition, position)
          .Byte(at + layout::mci::kInfo, info)
          .Unsigned(at + layout::mci::kX, units(radius * std::cos(angle)))
          .Unsigned(at + layout::mci::kY, units(radius * std::sin(angle)))
          .Word(at + layout::mci::kSpeed,
                static_cast<std::uint16_t>(std::min(65535.0, metres_per_second * 327.68)))
          // Round the track anticlockwise: the motion points the car's angle on from world Y.
          .Word(at + layout::mci::kDirection,
                static_cast<std::uint16_t>(std::lround(node.share * 65536.0) & 0xFFFF));
    }
    packets.push_back(mci.Done());
  }
  return packets;
}

Datagram EncodeMso(const ChatLine& line, std::uint8_t players) {
  // Rounds up to a multiple of 4 with at least one byte spare: 7 characters take 8 bytes, 8 take
  // 12, and an empty text takes 4.
  const std::size_t text_bytes = (line.text.size() / 4 + 1) * 4;  // room for the zero byte
  Packet mso(Type::MSO, layout::length::kMsoHead + text_bytes, 0);
  // A system line has no sender, so connection, player, user type and text start all stay zero.
  if (!line.system) {
    // A driver can write without being in the race; the line then names the connection but player
    // 0. Both are looked up at the time of the line.
    const bool in_race = InRace(line.player_index, line.at_ms, players);
    mso.Byte(layout::mso::kUcid, OwnerAt(line.player_index, line.at_ms, players).id)
        .Byte(layout::mso::kPlid, in_race ? PlayerIdAt(line.player_index, line.at_ms, players) : 0)
        .Byte(layout::mso::kUserType, layout::mso::kUserUser)
        .Byte(layout::mso::kTextStart, line.text_start);
  }
  return mso.Text(layout::mso::kMsg, text_bytes, line.text).Done();
}

}  // namespace tachlyn::standin::today
