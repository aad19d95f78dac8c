#include "sim/today_packets.h"

#include <algorithm>
#include <string>

#include "link/wire.h"

namespace tachlyn::standin::today {
namespace {

constexpr std::string_view kRaceCar = "XRT";
constexpr std::string_view kSkin = "DEFAULT";

// A packet of `size` bytes (a multiple of 4) with its header filled in.
class Packet {
 public:
  Packet(Type type, std::size_t size, std::uint8_t reqi, std::uint8_t first = 0) : bytes_(size) {
    bytes_[0] = static_cast<std::uint8_t>(size / 4);
    bytes_[1] = static_cast<std::uint8_t>(type);
    bytes_[2] = reqi;
    bytes_[3] = first;
  }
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
  [[nodiscard]] Datagram Done() const { return bytes_; }

 private:
  Datagram bytes_;
};

std::uint8_t Count(std::size_t n) { return static_cast<std::uint8_t>(n); }

// Times of the script are in hundredths, today's packets carry milliseconds.
std::uint32_t Ms(std::uint32_t hundredths) { return hundredths * 10; }

// A number plate of all eight characters, so no zero ends it.
std::string PlateOf(std::uint8_t player_index) {
  const std::string number = std::to_string(DriverOf(player_index).player_id);
  return "TLN-" + std::string(4 - number.size(), '0') + number;
}

bool InRace(std::uint8_t player_index, std::uint32_t ms, std::uint8_t players) {
  const auto in_race = PlayersInRaceAt(ms, players);
  return std::find(in_race.begin(), in_race.end(), player_index) != in_race.end();
}

std::uint16_t SplitNode(double share) {
  return static_cast<std::uint16_t>((kFinishNode + static_cast<std::uint32_t>(share * kNodeCount)) %
                                    kNodeCount);
}

}  // namespace

Datagram EncodeTiny(Tiny subtype, std::uint8_t reqi) {
  return Packet(Type::TINY, layout::length::kTiny, reqi, static_cast<std::uint8_t>(subtype)).Done();
}

Datagram EncodeSmall(Small subtype, std::uint32_t value, std::uint8_t reqi) {
  return Packet(Type::SMALL, layout::length::kSmall, reqi, static_cast<std::uint8_t>(subtype))
      .Unsigned(4, value)
      .Done();
}

Datagram EncodeVer(std::uint8_t reqi) {
  return Packet(Type::VER, layout::length::kVer, reqi)
      .Text(4, 8, kVersion)
      .Text(12, 6, kProduct)
      .Byte(18, layout::kInsimVersion)
      .Done();
}

Datagram EncodeSta(Scenario scenario, std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  Packet sta(Type::STA, layout::length::kSta, reqi);
  sta.Float(4, 1.0F)
      .Byte(10, layout::sta::kViewDriver)
      .Text(20, 6, kTrack)
      .Byte(26, kWeather)
      .Byte(27, kWind);
  if (!Races(scenario))
    return sta.Word(8, layout::sta::kFlagGame | layout::sta::kFlagVisible).Done();
  const SessionState state = RaceStateAt(ms, players);
  const bool qualifying = state.mode == RaceMode::Qualifying;
  return sta.Word(8, layout::sta::kFlagGame | layout::sta::kFlagMulti | layout::sta::kFlagVisible)
      .Byte(11, PlayerIdAt(state.viewed_player, ms, players))
      .Byte(12, Count(PlayersInRaceAt(ms, players).size()))
      .Byte(13, Count(ConnectionsAt(ms, players).size()))
      .Byte(14, state.result_total)
      .Byte(15, qualifying ? 2 : 1)
      .Byte(16, qualifying ? kQualifyingMinutes : 0)
      .Byte(17, qualifying ? 0 : kRaceLaps)
      .Byte(19, layout::sta::kServerOk)
      .Done();
}

Datagram EncodeRst(RaceMode mode, std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  const bool qualifying = mode == RaceMode::Qualifying;
  return Packet(Type::RST, layout::length::kRst, reqi)
      .Byte(4, qualifying ? 0 : kRaceLaps)
      .Byte(5, qualifying ? kQualifyingMinutes : 0)
      .Byte(6, Count(PlayersInRaceAt(ms, players).size()))
      .Byte(7, layout::rst::kTimingStandard | Count(kSplitShares.size()))
      .Text(8, 6, kTrack)
      .Byte(14, kWeather)
      .Byte(15, kWind)
      .Word(18, kNodeCount)
      .Word(20, kFinishNode)
      .Word(22, SplitNode(kSplitShares[0]))
      .Word(24, SplitNode(kSplitShares[1]))
      .Word(26, SplitNode(kSplitShares[2]))
      .Done();
}

Datagram EncodeReo(std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  // InSim 9's IS_REO has places for 40 players: a larger grid's start order is not sent whole.
  const auto in_race = PlayersInRaceAt(ms, players);
  const std::size_t places = std::min(in_race.size(), layout::length::kReo9 - 4);
  Packet reo(Type::REO, layout::length::kReo9, reqi, Count(places));
  for (std::size_t i = 0; i < places; ++i)
    reo.Byte(4 + i, PlayerIdAt(in_race[i], ms, players));
  return reo.Done();
}

Datagram EncodeNcn(const Connection& connection, std::uint8_t total, std::uint8_t reqi) {
  const bool host = connection.id == kHost.id;
  return Packet(Type::NCN, layout::length::kNcn, reqi, connection.id)
      .Text(4, 24, connection.user_name)
      .Text(28, 24, connection.player_name)
      .Byte(52, host ? 1 : 0)
      .Byte(53, total)
      .Byte(54, host ? 0 : layout::ncn::kFlagRemote)
      .Done();
}

Datagram EncodeCnl(std::uint8_t connection_id, std::uint8_t total) {
  return Packet(Type::CNL, layout::length::kCnl, 0, connection_id).Byte(4, 0).Byte(5, total).Done();
}

Datagram EncodeCpr(const Connection& connection) {
  return Packet(Type::CPR, layout::length::kCpr, 0, connection.id)
      .Text(4, 24, connection.player_name)
      .Done();
}

Datagram EncodeNpl(std::uint8_t player_index, std::uint32_t ms, std::uint8_t reqi,
                   std::uint8_t players) {
  const Driver& driver = DriverOf(player_index);
  const bool local = player_index == kViewedPlayer;
  const auto players_in_race = Count(PlayersInRaceAt(ms, players).size());
  return Packet(Type::NPL, layout::length::kNpl, reqi, PlayerIdAt(player_index, ms, players))
      .Byte(4, OwnerAt(player_index, ms, players).id)
      .Byte(5, local ? 0 : layout::npl::kPTypeRemote)
      .Text(8, 24, driver.player_name)
      .Text(32, 8, PlateOf(player_index))
      .Text(40, 4, kRaceCar)
      .Text(44, 16, kSkin)
      .Byte(73, players_in_race)
      .Byte(75, layout::kFuelNotShown)
      .Done();
}

Datagram EncodePlayerNotice(Type type, std::uint8_t player_index, std::uint32_t ms,
                            std::uint8_t players) {
  return Packet(type, layout::length::kPlp, 0, PlayerIdAt(player_index, ms, players)).Done();
}

Datagram EncodeToc(std::uint8_t player_id, std::uint8_t old_connection,
                   std::uint8_t new_connection) {
  return Packet(Type::TOC, layout::length::kToc, 0, player_id)
      .Byte(4, old_connection)
      .Byte(5, new_connection)
      .Done();
}

Datagram EncodeLap(const RaceEvent& lap, std::uint8_t players) {
  return Packet(Type::LAP, layout::length::kLap, 0,
                PlayerIdAt(lap.player_index, lap.at_ms, players))
      .Unsigned(4, Ms(lap.time))
      .Unsigned(8, Ms(lap.elapsed))
      .Word(12, lap.laps_done)
      .Byte(19, layout::kFuelNotShown)
      .Done();
}

Datagram EncodeSpx(const RaceEvent& split, std::uint8_t players) {
  return Packet(Type::SPX, layout::length::kSpx, 0,
                PlayerIdAt(split.player_index, split.at_ms, players))
      .Unsigned(4, Ms(split.time))
      .Unsigned(8, Ms(split.elapsed))
      .Byte(12, split.split)
      .Byte(15, layout::kFuelNotShown)
      .Done();
}

Datagram EncodeRes(const ResultRow& row, std::uint8_t result_num, std::uint8_t result_count,
                   std::uint8_t reqi, std::uint32_t ms, std::uint8_t players) {
  const Driver& driver = DriverOf(row.player_index);
  return Packet(Type::RES, layout::length::kRes, reqi, PlayerIdAt(row.player_index, ms, players))
      .Text(4, 24, driver.user_name)
      .Text(28, 24, driver.player_name)
      .Text(52, 8, PlateOf(row.player_index))
      .Text(60, 4, kRaceCar)
      .Unsigned(64, Ms(row.session_time))
      .Unsigned(68, Ms(row.best_lap))
      .Byte(74, layout::res::kConfirmed)
      .Word(76, row.laps)
      .Byte(80, result_num)
      .Byte(81, result_count)
      .Done();
}

Datagram EncodeNlp(std::uint32_t ms, std::uint8_t reqi, std::uint8_t players) {
  const auto in_race = PlayersInRaceAt(ms, players);
  const auto nodes = NodesAt(ms, players);
  const auto order = RunningOrderAt(ms, players);
  const std::size_t length = 4 + layout::nlp::kEntrySize * in_race.size();
  Packet nlp(Type::NLP, (length + 3) / 4 * 4, reqi, Count(in_race.size()));
  std::size_t offset = 4;
  for (const std::uint8_t index : in_race) {
    // The running position among the players in the race.
    std::uint8_t position = 1;
    for (const std::uint8_t ahead : order) {
      if (ahead == index) break;
      if (std::find(in_race.begin(), in_race.end(), ahead) != in_race.end()) ++position;
    }
    nlp.Word(offset, nodes[index].node)
        .Word(offset + 2, nodes[index].lap)
        .Byte(offset + 4, PlayerIdAt(index, ms, players))
        .Byte(offset + 5, position);
    offset += layout::nlp::kEntrySize;
  }
  return nlp.Done();
}

Datagram EncodeMso(const ChatLine& line, std::uint8_t players) {
  const std::size_t text_bytes = (line.text.size() / 4 + 1) * 4;  // room for the zero byte
  Packet mso(Type::MSO, layout::length::kMsoHead + text_bytes, 0);
  if (!line.system) {
    const bool in_race = InRace(line.player_index, line.at_ms, players);
    mso.Byte(layout::mso::kUcid, OwnerAt(line.player_index, line.at_ms, players).id)
        .Byte(layout::mso::kPlid, in_race ? PlayerIdAt(line.player_index, line.at_ms, players) : 0)
        .Byte(layout::mso::kUserType, layout::mso::kUserUser)
        .Byte(layout::mso::kTextStart, line.text_start);
  }
  return mso.Text(layout::mso::kMsg, text_bytes, line.text).Done();
}

}  // namespace tachlyn::standin::today
