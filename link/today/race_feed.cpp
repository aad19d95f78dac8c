#include "link/today/race_feed.h"

#include <algorithm>

namespace tachlyn::today {
namespace {

using sim::PacketKind;

template <std::size_t Width>
TextField<Width> TextAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  TextField<Width> field;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), Width, field.bytes.begin());
  return field;
}

}  // namespace

PackedTime PackedTimeOf(std::uint32_t milliseconds) {
  constexpr std::uint32_t kMostMinutes = 255;
  return {static_cast<std::uint8_t>(std::min(milliseconds / 60000, kMostMinutes)),
          static_cast<std::uint8_t>(milliseconds / 1000 % 60),
          static_cast<std::uint8_t>(milliseconds / 10 % 100), 0};
}

std::uint8_t RaceFeed::PositionOf(std::uint8_t plid) const {
  const auto used = std::span(players_).first(player_count_);
  const auto found = std::find(used.begin(), used.end(), plid);
  if (plid == 0 || found == used.end()) return kNoPosition;
  return static_cast<std::uint8_t>(found - used.begin());
}

std::uint8_t RaceFeed::ViewedPlid() const {
  const bool in_session = (wire::U16(last_state_, sta::kFlags) & sta::kFlagGame) != 0;
  return in_session ? last_state_[sta::kViewPlid] : 0;
}

void RaceFeed::Feed(const Packet& packet, DatagramConsumer& consumer) {
  const auto b = packet.bytes;
  switch (packet.type) {
    case isp::kVer:
      consumer.ConsumePacket(PacketKind::VER,
                             VerPacket{TextAt<ver::kVersionWidth>(b, ver::kVersion),
                                       TextAt<ver::kProductWidth>(b, ver::kProduct)}
                                 .Encode());
      break;
    case isp::kSta:
      std::copy(b.begin(), b.end(), last_state_.begin());
      STA(last_state_, consumer);
      break;
    case isp::kRst:
      RST(packet, consumer);
      break;
    case isp::kNcn:
      user_names_[packet.Data()] = insim::Name(b, ncn::kUName);
      break;
    case isp::kCnl:
      CNL(packet, consumer);
      break;
    case isp::kNpl:
      NPL(packet, consumer);
      break;
    case isp::kPll:
      PLL(packet.Data(), consumer);
      break;
    case isp::kPlp:
    case isp::kLap:
    case isp::kSpx:
      PlayerEvent(packet, consumer);
      break;
    case isp::kToc:
      owners_[packet.Data()] = b[toc::kNewUcid];
      break;
    case isp::kTiny:
      TINY(packet, consumer);
      break;
    case isp::kRes:
      RES(packet, consumer);
      break;
    case isp::kNlp:
      NLP(packet, consumer);
      break;
    default:
      break;  // connection changes and start orders show nothing
  }
}

// An unknown PLID has no position; passed on, its position (255) could match a viewed player
// that has none either.
void RaceFeed::PlayerEvent(const Packet& packet, DatagramConsumer& consumer) {
  const std::uint8_t position = PositionOf(packet.Data());
  if (position == kNoPosition) return;
  const auto b = packet.bytes;
  switch (packet.type) {
    case isp::kPlp:
      consumer.ConsumePacket(PacketKind::PLP, PlpPacket{position}.Encode());
      break;
    case isp::kLap:
      consumer.ConsumePacket(PacketKind::LAP,
                             LapPacket{PackedTimeOf(wire::U32(b, lap::kLTime)), position}.Encode());
      break;
    default:
      consumer.ConsumePacket(
          PacketKind::SP1,
          SplitPacket{static_cast<std::uint8_t>(std::clamp<int>(b[spx::kSplit], 1, 3)),
                      PackedTimeOf(wire::U32(b, spx::kSTime)), position}
              .Encode());
      break;
  }
}

// Every player leaves the race, the last in the list first.
void RaceFeed::TINY(const Packet& packet, DatagramConsumer& consumer) {
  if (packet.Data() != tiny::kClr) return;
  while (player_count_ > 0)
    PLL(players_[player_count_ - 1], consumer);
}

void RaceFeed::STA(std::span<const std::uint8_t> b, DatagramConsumer& consumer) {
  StaPacket sta;
  sta.StateFlags = (wire::U16(b, sta::kFlags) & sta::kFlagGame) != 0 ? StaPacket::kInSession : 0;
  sta.ViewedPlayer = PositionOf(b[sta::kViewPlid]);
  sta.PlayerTotal = b[sta::kNumP];
  // Today's state has no count of results; the finished players stand in for it.
  sta.ResultTotal = b[sta::kNumFinished];
  sta.RaceMode = b[sta::kRaceInProg];
  sta.Track = TextAt<sta::kTrackWidth>(b, sta::kTrack);
  sta.Weather = b[sta::kWeather];
  sta.Wind = b[sta::kWind];
  if (!sta.InSession()) ClearPlayers();
  consumer.ConsumePacket(PacketKind::STA, sta.Encode());
}

// A restart clears the race tables. The answer to the opening's request only tells the nodes.
void RaceFeed::RST(const Packet& packet, DatagramConsumer& consumer) {
  node_count_ = wire::U16(packet.bytes, rst::kNumNodes);
  finish_node_ = wire::U16(packet.bytes, rst::kFinish);
  if (packet.RequestId() != 0) return;
  ClearPlayers();
  consumer.ConsumePacket(PacketKind::RST, RstPacket{}.Encode());
}

// The players of a connection that leaves leave with it, the last in the list first.
void RaceFeed::CNL(const Packet& packet, DatagramConsumer& consumer) {
  const std::uint8_t ucid = packet.Data();
  for (std::size_t position = player_count_; position-- > 0;) {
    if (owners_[players_[position]] == ucid) PLL(players_[position], consumer);
  }
  user_names_[ucid] = {};
}

// A player new to the list joins at its end; one already in it (back from the pits) keeps its
// place. With the list full the position is one past it, for which the model has no slot.
void RaceFeed::NPL(const Packet& packet, DatagramConsumer& consumer) {
  const auto b = packet.bytes;
  const std::uint8_t plid = packet.Data();
  if (plid == 0) return;  // names no player
  const std::uint8_t ucid = b[npl::kUcid];
  std::uint8_t position = PositionOf(plid);
  const bool joins = position == kNoPosition;
  if (joins) {
    position = static_cast<std::uint8_t>(player_count_);
    if (player_count_ < kPositions) players_[player_count_++] = plid;
  }
  owners_[plid] = ucid;
  NplPacket npl;
  npl.UserName = user_names_[ucid];
  npl.PlayerName = insim::Name(b, npl::kPName);
  npl.PlayerId = plid;
  npl.PlayerIndex = position;
  consumer.ConsumePacket(PacketKind::NPL, npl.Encode());
  if (joins && plid == ViewedPlid()) STA(last_state_, consumer);
}

// The players after the one who leaves move up a place, the viewed one too.
void RaceFeed::PLL(std::uint8_t plid, DatagramConsumer& consumer) {
  const std::uint8_t position = PositionOf(plid);
  const std::uint8_t viewed = PositionOf(ViewedPlid());
  if (position != kNoPosition) {
    std::copy(players_.begin() + position + 1,
              players_.begin() + static_cast<std::ptrdiff_t>(player_count_),
              players_.begin() + position);
    --player_count_;
  }
  consumer.ConsumePacket(PacketKind::PLL, PllPacket{position}.Encode());
  if (viewed != kNoPosition && viewed > position) STA(last_state_, consumer);
}

// Every entry reaches the model in the wide record, which holds as many as today's simulator sends.
void RaceFeed::NLP(const Packet& packet, DatagramConsumer& consumer) {
  NlpPacket nlp;
  nlp.NodeCount = node_count_;
  nlp.FinishNode = finish_node_;
  const std::size_t count = std::min<std::size_t>(packet.Data(), NlpPacket::kMaxWideEntries);
  nlp.EntryCount = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = packet.bytes.subspan(nlp::kEntries + i * nlp::kEntrySize, nlp::kEntrySize);
    const std::uint16_t lap = wire::U16(entry, nlp::kLap);
    constexpr std::uint16_t kNodeBits = 0x1FFF;
    nlp.Entries[i] = {static_cast<std::uint16_t>((wire::U16(entry, nlp::kNode) & kNodeBits) |
                                                 (((lap >> 8) & 0x7) << 13)),
                      static_cast<std::uint8_t>(lap), entry[nlp::kPlid]};
  }
  consumer.ConsumePacket(PacketKind::NLP, nlp.EncodeWide());
}

void RaceFeed::RES(const Packet& packet, DatagramConsumer& consumer) {
  const auto b = packet.bytes;
  ResPacket res;
  res.UserName = insim::Name(b, res::kUName);
  res.PlayerName = insim::Name(b, res::kPName);
  res.Laps = wire::U16(b, res::kLapsDone);
  res.PlayerId = packet.Data();
  // The old result time is a race's total time and a qualifying session's best lap; today's TTime
  // is the session time in qualifying.
  const bool qualifying = last_state_[sta::kRaceInProg] == sta::kQualifying;
  res.ResultTime = PackedTimeOf(wire::U32(b, qualifying ? res::kBTime : res::kTTime));
  res.ResultIndex = b[res::kResultNum];
  consumer.ConsumePacket(PacketKind::RES, res.Encode());
}

}  // namespace tachlyn::today
