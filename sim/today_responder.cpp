/*
 * Runs one InSim session by a clock the caller passes in: incoming datagrams are answered at once,
 * and whatever the script makes due is collected as time moves on. Receive checks the framing,
 * then hands an IS_ISI to Open, which sets up the session state and both timers, and other packets
 * to AnswerTiny or TakeSmall. Advance covers the stretch since its last call, closes a silent
 * session, and gathers event, interval and keep-alive packets in one Timeline. The connected flag
 * links the two paths: until Open sets it, requests go unanswered and Advance returns nothing.
 */
#include "sim/today_responder.h"

#include <algorithm>
#include <utility>

#include "link/wire.h"
#include "sim/paddock_script.h"
#include "sim/today_packets.h"

namespace tachlyn::standin::today {
namespace {

constexpr std::uint8_t kHeaderSize = 4;

// Fills the four digits from the right, one nibble per step, so 0x2A gives "0x002A". Bits above
// the low 16 are not shown, which suits the 16-bit Flags it is used for.
std::string Hex(std::uint32_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "0x0000";
  for (std::size_t i = 0; i < 4; ++i)
    text[5 - i] = kDigits[(value >> (4 * i)) & 0xF];
  return text;
}

// Narrows a list size to the one byte a packet has for it; a size above 255 would wrap, 256
// becoming 0.
std::uint8_t Count(std::size_t n) { return static_cast<std::uint8_t>(n); }

}  // namespace

std::vector<Datagram> TodayResponder::Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms) {
  // The length test has to come first: it lets the later tests, and the code below, read bytes 0
  // to 3. Size counts units of four bytes, so a Size of 11 fits only a datagram of 44 bytes.
  if (datagram.size() < kHeaderSize || datagram[0] == 0 ||
      datagram[0] * std::size_t{4} != datagram.size()) {
    last_request_ = "ignored " + std::to_string(datagram.size()) + " bytes: Size byte " +
                    std::to_string(datagram.empty() ? 0 : datagram[0]) +
                    " does not give the length";
    return {};
  }
  const auto type = static_cast<Type>(datagram[1]);
  const std::uint8_t reqi = datagram[2];
  // Tested before the connected check because this packet is what connects. A second IS_ISI
  // therefore reopens a running session with its new settings, while one of another length is
  // handled like any other packet.
  if (type == Type::ISI && datagram.size() == layout::length::kIsi) return Open(datagram, now_ms);
  if (!connected_) {
    last_request_ = "ignored " + std::string(today::NameOf(type)) + " before IS_ISI";
    return {};
  }
  // Every well-framed packet that gets this far restarts the silence count, including types that
  // are only named below.
  heard_at_ms_ = now_ms;
  if (type == Type::TINY) {
    const auto subtype = static_cast<Tiny>(datagram[3]);
    last_request_ = std::string(today::NameOf(subtype)) + " ReqI " + std::to_string(reqi);
    return AnswerTiny(subtype, reqi, now_ms);
  }
  // The exact length is required because the value is read from bytes 4 onwards, past the header
  // checked above.
  if (type == Type::SMALL && datagram.size() == layout::length::kSmall) {
    const auto subtype = static_cast<Small>(datagram[3]);
    const std::uint32_t value = wire::U32(datagram, 4);
    last_request_ = std::string(today::NameOf(subtype)) + " UVal " + std::to_string(value);
    TakeSmall(subtype, value, now_ms);
    return {};
  }
  last_request_ = std::string(today::NameOf(type)) + " (" + std::to_string(datagram[1]) + ")";
  return {};
}

std::vector<Datagram> TodayResponder::Open(std::span<const std::uint8_t> isi,
                                           std::uint32_t now_ms) {
  const std::uint8_t reqi = isi[2];
  reply_port_ = wire::U16(isi, 4);
  const std::uint16_t flags = wire::U16(isi, 6);
  requested_version_ = isi[8];
  const std::uint16_t interval = wire::U16(isi, 10);
  connected_ = true;
  timed_out_ = false;
  // Starts the event window at the opening, so the first Advance does not send what the script had
  // before it.
  advanced_to_ms_ = now_ms;
  heard_at_ms_ = now_ms;
  // A flag without an Interval counts as not asked, and a later SMALL_NLI then cannot start these
  // packets either.
  node_laps_asked_ = (flags & layout::isi::kFlagNlp) != 0 && interval != 0;
  car_positions_asked_ = (flags & layout::isi::kFlagMci) != 0 && interval != 0;
  // Node laps and car positions share this one timer; it gets 0 when neither was asked for.
  node_laps_.Start(node_laps_asked_ || car_positions_asked_ ? interval : 0, now_ms);
  keep_alive_.Start(kKeepAliveMs, now_ms);
  last_request_ = "IS_ISI ReqI " + std::to_string(reqi) + " UDPPort " +
                  std::to_string(reply_port_) + " Flags " + Hex(flags) + " InSimVer " +
                  std::to_string(requested_version_) + " Interval " + std::to_string(interval) +
                  " IName " + std::string(wire::Text(isi, 28, 16));
  // The session is already open here; a zero ReqI only means that no IS_VER is returned.
  if (reqi == 0) return {};
  return {EncodeVer(reqi, simulator_)};
}

std::vector<Datagram> TodayResponder::AnswerTiny(Tiny subtype, std::uint8_t reqi,
                                                 std::uint32_t now_ms) {
  // TINY_NONE and TINY_CLOSE are handled ahead of the ReqI test, so they take effect with a ReqI
  // of 0 too. The count carries on over a reopening, as Open does not reset it.
  if (subtype == Tiny::NONE) {
    ++keep_alives_answered_;
    return {};
  }
  if (subtype == Tiny::CLOSE) {
    connected_ = false;
    return {};
  }
  if (reqi == 0) return {};  // a request wants a ReqI to answer with
  const bool races = Races(scenario_);
  // Answers describe the script's moment, which the script clock derives from the session time.
  const std::uint32_t ms = script_.At(now_ms);
  std::vector<Datagram> out;
  switch (subtype) {
    case Tiny::VER:
      out.push_back(EncodeVer(reqi, simulator_));
      break;
    case Tiny::PING:
      out.push_back(EncodeTiny(Tiny::REPLY, reqi));
      break;
    case Tiny::SST:
      out.push_back(EncodeSta(scenario_, ms, reqi, players_));
      break;
    case Tiny::GTH:  // the race time in hundredths
      // Whole hundredths, the rest cut off: 12345 ms is sent as 1234.
      out.push_back(EncodeSmall(Small::RTP, ms / 10, reqi));
      break;
    case Tiny::NCN: {
      const auto connections = ConnectionsAt(ms, players_);
      for (const Connection& c : connections)
        out.push_back(EncodeNcn(c, Count(connections.size()), reqi));
      break;
    }
    case Tiny::NPL: {
      // With no race the list is empty, so the request gets no packet at all; the results below
      // work the same way.
      const auto players = races ? PlayersInRaceAt(ms, players_) : std::vector<std::uint8_t>{};
      for (const std::uint8_t i : players)
        out.push_back(EncodeNpl(i, ms, reqi, players_));
      break;
    }
    case Tiny::RES: {
      const auto rows = races ? ResultsAt(ms, players_) : std::vector<ResultRow>{};
      // Rows are numbered from 0: three results go out as 0, 1 and 2, each with a count of 3.
      for (std::size_t k = 0; k < rows.size(); ++k)
        out.push_back(EncodeRes(rows[k], Count(k), Count(rows.size()), reqi, ms, players_));
      break;
    }
    case Tiny::NLP:
      if (races) out.push_back(EncodeNlp(ms, reqi, players_));
      break;
    case Tiny::REO:
      if (const auto reo = Reo(ms, reqi); races && reo) out.push_back(*reo);
      break;
    case Tiny::RST:
      if (races) out.push_back(EncodeRst(RaceStateAt(ms, players_).mode, ms, reqi, players_));
      break;
    default:
      break;
  }
  return out;
}

void TodayResponder::TakeSmall(Small subtype, std::uint32_t value, std::uint32_t now_ms) {
  if (subtype == Small::SSG) gauge_request_ = value;
  if (subtype == Small::NLI && (node_laps_asked_ || car_positions_asked_)) {
    node_laps_.Start(value, now_ms);
  }
}

std::vector<Datagram> TodayResponder::Advance(std::uint32_t now_ms) {
  // The mark never moves back. After an advance to 5000, a call with 4000 leaves it at 5000 and
  // returns at the next test; a call with 5200 then covers 5000 to 5200. It also moves while no
  // program is connected.
  const std::uint32_t from = std::exchange(advanced_to_ms_, std::max(advanced_to_ms_, now_ms));
  if (!connected_ || now_ms <= from) return {};
  // Exactly 70000 ms of silence is still allowed. The test precedes the gathering, so the call
  // that drops the program sends none of the packets due in it.
  if (now_ms - heard_at_ms_ > kTimeoutMs) {
    connected_ = false;
    timed_out_ = true;
    last_request_ = "nothing heard for 70 s: InSim closed";
    return {};
  }
  Timeline due;
  if (Races(scenario_)) {
    // A held script yields no events, but the interval packets below still go out.
    if (!script_.Held()) {
      AddRaceEvents(from, now_ms, due);
      AddPaddockEvents(from, now_ms, due);
      AddChat(from, now_ms, due);
    }
    // Each packet is built for its own due time, not for now_ms, so a late call still gives every
    // missed tick its own positions.
    for (const std::uint32_t at : node_laps_.DueUntil(now_ms)) {
      if (node_laps_asked_) due.Add(at, EncodeNlp(script_.At(at), 0, players_));
      if (!car_positions_asked_) continue;
      for (Datagram& mci : EncodeMci(script_.At(at), players_))
        due.Add(at, std::move(mci));
    }
  }
  // Outside the race condition, so the keep-alive also runs in a scenario without a race.
  for (const std::uint32_t at : keep_alive_.DueUntil(now_ms))
    due.Add(at, EncodeTiny(Tiny::NONE, 0));
  return std::move(due).InOrder();
}

std::optional<Datagram> TodayResponder::Reo(std::uint32_t ms, std::uint8_t reqi) const {
  // This simulator uses the shorter layout whatever version the program asked for; only the other
  // case looks at the InSimVer from the opening.
  if (simulator_ == Simulator::V07F) return EncodeReo(ms, reqi, players_, layout::length::kReo9);
  if (requested_version_ < VersionOf(Simulator::V08B).insim_version) return std::nullopt;
  return EncodeReo(ms, reqi, players_, layout::length::kReo10);
}

void TodayResponder::AddRaceEvents(std::uint32_t from_ms, std::uint32_t to_ms,
                                   Timeline& due) const {
  for (const RaceEvent& event : RaceEventsBetween(from_ms, to_ms, players_)) {
    const std::uint32_t at = event.at_ms;
    switch (event.kind) {
      case RaceEvent::Kind::State:
        due.Add(at, EncodeSta(scenario_, at, 0, players_));
        break;
      case RaceEvent::Kind::Restart:
        // The start order is added ahead of the restart with the same time; when Reo gives none,
        // the restart goes out alone.
        if (const auto reo = Reo(at, 0)) due.Add(at, *reo);
        due.Add(at, EncodeRst(event.mode, at, 0, players_));
        break;
      case RaceEvent::Kind::Split:
        due.Add(at, EncodeSpx(event, players_));
        break;
      case RaceEvent::Kind::Lap:
        due.Add(at, EncodeLap(event, players_));
        break;
      case RaceEvent::Kind::Result:
        // The count is taken at the event's own time, not at the end of the window, so it matches
        // the results as they stood then.
        due.Add(at, EncodeRes(event.row, event.result_index, Count(ResultsAt(at, players_).size()),
                              0, at, players_));
        break;
    }
  }
}

void TodayResponder::AddPaddockEvents(std::uint32_t from_ms, std::uint32_t to_ms,
                                      Timeline& due) const {
  using Kind = PaddockEvent::Kind;
  for (const PaddockEvent& event : PaddockEventsBetween(from_ms, to_ms, players_)) {
    const std::uint32_t at = event.at_ms;
    switch (event.kind) {
      case Kind::Connect:
        due.Add(at, EncodeNcn(event.connection, Count(ConnectionsAt(at, players_).size()), 0));
        break;
      case Kind::Rename:
        due.Add(at, EncodeCpr(event.connection));
        break;
      case Kind::Disconnect:
        due.Add(at, EncodeCnl(event.connection.id, Count(ConnectionsAt(at, players_).size())));
        break;
      case Kind::Swap:
        // The event holds a grid index while the packet wants a player id, so the id is looked up
        // for the moment of the swap.
        due.Add(at, EncodeToc(PlayerIdAt(event.player_index, at, players_), event.old_connection,
                              event.connection.id));
        break;
      case Kind::ToPits:
        due.Add(at, EncodePlayerNotice(Type::PLP, event.player_index, at, players_));
        break;
      case Kind::LeaveRace:
        due.Add(at, EncodePlayerNotice(Type::PLL, event.player_index, at, players_));
        break;
      case Kind::Clear:
        due.Add(at, EncodeTiny(Tiny::CLR, 0));
        break;
      case Kind::JoinRace:
        due.Add(at, EncodeNpl(event.player_index, at, 0, players_));
        break;
    }
  }
}

void TodayResponder::AddChat(std::uint32_t from_ms, std::uint32_t to_ms, Timeline& due) const {
  for (const ChatLine& line : ChatLinesBetween(from_ms, to_ms, players_))
    due.Add(line.at_ms, EncodeMso(line, players_));
}

// The note about silence stays until the next IS_ISI, since Open clears the flag behind it.
std::string TodayResponder::Upkeep() const {
  return "TINY_NONE answered " + std::to_string(keep_alives_answered_) +
         (timed_out_ ? ", dropped after 70 s of silence" : "");
}

std::string TodayResponder::NameOf(const Datagram& datagram) const {
  if (datagram.size() < kHeaderSize) return "?";
  const auto type = static_cast<Type>(datagram[1]);
  // For TINY and SMALL the sub-type in byte 3 says what the packet is, so its name is shown
  // instead of the type's.
  if (type == Type::TINY) return std::string(today::NameOf(static_cast<Tiny>(datagram[3])));
  if (type == Type::SMALL) return std::string(today::NameOf(static_cast<Small>(datagram[3])));
  return std::string(today::NameOf(type));
}

}  // namespace tachlyn::standin::today
