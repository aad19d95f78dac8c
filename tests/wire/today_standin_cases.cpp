// Prints the case file of check_wire.js for every packet type the stand-in sends in today's
// protocol and for its gauge records: the bytes of its encoders, with the fields they should
// decode to, taken from the scripted session and today's layouts.
#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/wire.h"
#include "sim/chat_script.h"
#include "sim/drive_script.h"
#include "sim/paddock_script.h"
#include "sim/race_script.h"
#include "sim/today_gauge.h"
#include "sim/today_packets.h"
#include "wire/case_file.h"

namespace {

using namespace tachlyn::standin;
using namespace tachlyn::standin::today;
using namespace tachlyn::wire_cases;

// Indexes kDrivers without a bounds check, so the caller must pass an index that array holds.
// NodeLaps, which also covers the full grid, asks DriverOf instead.
std::uint8_t Id(std::size_t player_index) { return kDrivers[player_index].player_id; }

// Filters the events from the start up to until_ms and keeps their order. AddTiming picks entries
// by position, so letting another event kind through would shift its indexes.
std::vector<RaceEvent> LapsAndSplitsOf(std::uint8_t player_index, std::uint32_t until_ms) {
  std::vector<RaceEvent> out;
  for (const RaceEvent& e : RaceEventsBetween(0, until_ms)) {
    if ((e.kind == RaceEvent::Kind::Lap || e.kind == RaceEvent::Kind::Split) &&
        e.player_index == player_index) {
      out.push_back(e);
    }
  }
  return out;
}

void AddState(Cases& cases) {
  const CycleTimes& times = TimesOfCycle();
  // Well inside the race, with nobody finished yet. The same moment with Scenario::Drive below has
  // no race at all: no players and no viewed car, but still a track.
  const std::uint32_t mid_race = 20000;
  cases.Add(
      "IS_STA in the race", "insim", EncodeSta(Scenario::All, mid_race, 2),
      {Field("Type", 5), Field("ReqI", 2), Field("ReplaySpeed", 1),
       Field("ViewPLID", Id(kViewedPlayer)), Field("NumP", 5), Field("NumConns", 6),
       Field("NumFinished", 0), Field("RaceInProg", 1), Field("RaceLaps", 3), Field("QualMins", 0),
       Field("Track", Text("BL1")), Field("Weather", 1), Field("Wind", 1)});
  // The moment lies 20 s after the first restart. Drivers may already have a result by then, so
  // NumFinished is taken from ResultsAt and not written as a fixed number.
  const std::uint32_t qualifying = times.first_restart_ms + 20000;
  cases.Add("IS_STA in qualifying", "insim", EncodeSta(Scenario::All, qualifying, 0),
            {Field("ReqI", 0), Field("RaceInProg", 2), Field("QualMins", 10), Field("RaceLaps", 0),
             Field("NumFinished", ResultsAt(qualifying).size())});
  cases.Add("IS_STA without a race", "insim", EncodeSta(Scenario::Drive, mid_race, 1),
            {Field("RaceInProg", 0), Field("NumP", 0), Field("ViewPLID", 0),
             Field("Track", Text("BL1"))});
  // What both IS_RST cases share. Each copies this list and adds its own length: a race has laps
  // and no minutes (3 and 0), qualifying minutes and no laps (10 and 0).
  const std::vector<std::string> track = {
      Field("Type", 17),           Field("NumP", 5),     Field("Timing", 0x43),
      Field("Track", Text("BL1")), Field("Weather", 1),  Field("Wind", 1),
      Field("NumNodes", 500),      Field("Finish", 120), Field("Split1", 270),
      Field("Split2", 395),        Field("Split3", 20)};
  auto race = track;
  race.insert(race.end(), {Field("RaceLaps", 3), Field("QualMins", 0), Field("ReqI", 0)});
  cases.Add("IS_RST of a race", "insim", EncodeRst(RaceMode::Race, mid_race, 0), race);
  auto qualify = track;
  qualify.insert(qualify.end(), {Field("RaceLaps", 0), Field("QualMins", 10), Field("ReqI", 6)});
  cases.Add("IS_RST of qualifying", "insim", EncodeRst(RaceMode::Qualifying, qualifying, 6),
            qualify);
  // The expected list has six entries for five players: the ids 11 to 15 and one closing 0.
  cases.Add("IS_REO", "insim", EncodeReo(mid_race, 0),
            {Field("Type", 36), Field("NumP", 5),
             Field("PLID", Array({"11", "12", "13", "14", "15", "0"}))});
}

void AddPeople(Cases& cases) {
  cases.Add(
      "IS_NCN of the host", "insim", EncodeNcn(kHost, 6, 3),
      {Field("Type", 18), Field("ReqI", 3), Field("UCID", 0), Field("UName", Text("")),
       Field("PName", Text("host")), Field("Admin", 1), Field("Total", 6), Field("Flags", 0)});
  // Total is 6 for the host, 7 once the spectator has joined and 6 again when it leaves: a
  // connection counts in its own arrival and no longer in its departure.
  cases.Add("IS_NCN of a spectator", "insim", EncodeNcn(SpectatorOf(), 7, 0),
            {Field("UCID", 6), Field("UName", Text("felix")), Field("PName", Text("^6Felix")),
             Field("Admin", 0), Field("Total", 7), Field("Flags", 4)});
  cases.Add("IS_CPR", "insim", EncodeCpr({6, "felix", kSpectatorRenamed}),
            {Field("Type", 20), Field("UCID", 6), Field("PName", Text("^6Felix ^7(watching)")),
             Field("Plate", Text(""))});
  cases.Add("IS_CNL", "insim", EncodeCnl(6, 6),
            {Field("Type", 19), Field("UCID", 6), Field("Reason", 0), Field("Total", 6)});
  cases.Add("IS_NPL of a remote driver", "insim", EncodeNpl(0, 20000, 4),
            {Field("Type", 21), Field("ReqI", 4), Field("PLID", 11), Field("UCID", 1),
             Field("PType", 4), Field("PName", Text("^1Anna ^7Berg")),
             Field("Plate", Text("TLN-0011")), Field("CName", Text("XRT")),
             Field("SName", Text("DEFAULT")), Field("NumP", 5), Field("Fuel", 255)});
  const CycleTimes& times = TimesOfCycle();
  // 100 ms before the second restart one of the five players is away, hence NumP 4. AddNodes uses
  // the same moment for its IS_NLP of four players.
  cases.Add("IS_NPL of the local driver, one player away", "insim",
            EncodeNpl(kViewedPlayer, times.second_restart_ms - 100, 0),
            {Field("PLID", 13), Field("UCID", 3), Field("PType", 0), Field("NumP", 4)});
  // The last millisecond of the cycle. The player has come back as PLID 13 + 64 = 77, while the
  // connection, UCID 3, is unchanged.
  cases.Add("IS_NPL of a player joining after /clear, with a new PLID", "insim",
            EncodeNpl(kViewedPlayer, times.cycle_ms - 1, 0),
            {Field("PLID", 13 + 64), Field("UCID", 3), Field("NumP", 5)});
  // The car keeps PLID 14 but now belongs to the co-driver's connection. The moment must lie after
  // the takeover; the IS_TOC case below shows the change itself, from UCID 4 to 7.
  cases.Add("IS_NPL of a car its co-driver took over", "insim",
            EncodeNpl(kSwappedPlayer, times.qualifying_start_ms + 6000, 2),
            {Field("PLID", 14), Field("UCID", CoDriverOf().id), Field("ReqI", 2)});
  // The field's drivers from abroad: names in the code pages their escapes switch to (node-insim
  // keeps the colour codes and turns the escaped characters into theirs), and the mod car by
  // its SkinID.
  const std::pair<std::size_t, std::string_view> abroad[] = {
      {kScriptedDrivers, "^3Алексей \"Волков\""},
      {kScriptedDrivers + 1, "^1Łukasz ^7Żółć*"},
      {kScriptedDrivers + 2, "タロウ|山田"},
  };
  // These indexes start at kScriptedDrivers, just past the scripted field, so the encoder has to
  // be told the grid size kMostPlayers.
  for (const auto& [index, name] : abroad) {
    cases.Add("IS_NPL of " + std::string(name) + " in the mod car", "insim",
              EncodeNpl(static_cast<std::uint8_t>(index), 20000, 0, kMostPlayers),
              {Field("PName", Text(name)), Field("CName", Text("5882E6"))});
  }
  // The second argument is a player index, not a PLID: index 3 is PLID 14, and index 4 in the next
  // case is PLID 15. EncodeToc, in contrast, takes the PLID itself.
  cases.Add("IS_PLP", "insim", EncodePlayerNotice(Type::PLP, 3, 20000),
            {Field("Type", 22), Field("PLID", 14)});
  cases.Add("IS_PLL", "insim", EncodePlayerNotice(Type::PLL, 4, 20000),
            {Field("Type", 23), Field("PLID", 15)});
  cases.Add("IS_TOC", "insim", EncodeToc(14, 4, CoDriverOf().id),
            {Field("Size", 8), Field("Type", 31), Field("ReqI", 0), Field("PLID", 14),
             Field("OldUCID", 4), Field("NewUCID", 7)});
  cases.Add("TINY_CLR", "insim", EncodeTiny(Tiny::CLR, 0), {Field("Type", 3), Field("SubT", 12)});
}

// Chat lines of the lengths that matter: the shortest, those as long as a gauge record, the
// longest.
void AddChat(Cases& cases) {
  // Sizes of whole datagrams, not of texts. Each is struck off at its first match, so it gives one
  // case at most, and the script must hold a line of each size for all four to appear.
  std::vector<std::size_t> wanted = {12, 92, 96, 136};
  for (const ChatLine& line : ChatLinesBetween(0, kChatStepMs * kLongestChat)) {
    const Datagram mso = EncodeMso(line);
    const auto found = std::find(wanted.begin(), wanted.end(), mso.size());
    if (found == wanted.end()) continue;
    wanted.erase(found);
    const std::string name = "IS_MSO of " + std::to_string(mso.size()) + " bytes" +
                             (line.system ? ", a system message" : "");
    // A system message comes from no player: UCID, PLID and UserType are all 0, and its
    // player_index is not looked up.
    const bool system = line.system;
    cases.Add(name, "insim", mso,
              {Field("Type", 11), Field("Size", mso.size()),
               Field("UCID", system ? 0 : ConnectionOf(line.player_index).id),
               Field("PLID", system ? 0 : Id(line.player_index)), Field("UserType", system ? 0 : 1),
               Field("TextStart", line.text_start), Field("Msg", Text(line.text))});
  }
}

void AddTiming(Cases& cases) {
  // Bruno's second lap and the second split on it.
  const auto bruno = LapsAndSplitsOf(1, 100000);
  std::vector<RaceEvent> laps;
  // Copying keeps the order, so laps[0] is the first lap and laps[1] the second. The 100 s asked
  // for above must be long enough to hold both.
  std::copy_if(bruno.begin(), bruno.end(), std::back_inserter(laps),
               [](const RaceEvent& e) { return e.kind == RaceEvent::Kind::Lap; });
  const RaceEvent& split = bruno[5];  // splits 1-3 and the lap of lap 1, splits 1 and 2 of lap 2
  // The script counts in hundredths of a second and the packet in milliseconds, hence the factor
  // 10. A split is timed from the start of its lap, so ETime adds the lap before: a first lap of
  // 9000 and a split of 4000 would give STime 40000 and ETime 130000.
  cases.Add("IS_SPX", "insim", EncodeSpx(split),
            {Field("Type", 25), Field("PLID", 12), Field("STime", split.time * 10),
             Field("ETime", (laps[0].time + split.time) * 10), Field("Split", 2),
             Field("Penalty", 0), Field("NumStops", 0), Field("Fuel200", 255)});
  cases.Add("IS_LAP", "insim", EncodeLap(laps[1]),
            {Field("Type", 24), Field("PLID", 12), Field("LTime", laps[1].time * 10),
             Field("ETime", (laps[0].time + laps[1].time) * 10), Field("LapsDone", 2),
             Field("Fuel200", 255)});

  const CycleTimes& times = TimesOfCycle();
  const auto race = ResultsAt(times.race_over_ms);
  const auto winner_laps = LapsAndSplitsOf(race[0].player_index, times.race_over_ms);
  // Starts at the largest value so that the first lap replaces it. Splits must stay out of the
  // minimum: being only part of a lap, they would win it.
  std::uint32_t best = 0xFFFFFFFF;
  for (const RaceEvent& e : winner_laps) {
    if (e.kind == RaceEvent::Kind::Lap) best = std::min(best, e.time);
  }
  cases.Add(
      "IS_RES of the race's winner", "insim", EncodeRes(race[0], 0, 5, 0, times.race_over_ms),
      {Field("Type", 35), Field("PLID", Id(race[0].player_index)),
       Field("UName", Text(kDrivers[race[0].player_index].user_name)),
       Field("PName", Text(kDrivers[race[0].player_index].player_name)),
       Field("CName", Text("XRT")), Field("TTime", race[0].time * 10), Field("BTime", best * 10),
       Field("LapsDone", 3), Field("Confirm", 2), Field("ResultNum", 0), Field("NumRes", 5)});
  // The last millisecond before the second restart, while the results are still those of
  // qualifying.
  const auto qualifying = ResultsAt(times.second_restart_ms - 1);
  // The fields of a result change meaning with the session: in a race, time is the total and goes
  // to TTime; in qualifying it is the best lap and goes to BTime, with session_time as the total.
  cases.Add("IS_RES of qualifying: the session time and the best lap", "insim",
            EncodeRes(qualifying[2], 2, 5, 8, times.second_restart_ms - 1),
            {Field("ReqI", 8), Field("PLID", Id(qualifying[2].player_index)),
             Field("TTime", qualifying[2].session_time * 10),
             Field("BTime", qualifying[2].time * 10), Field("ResultNum", 2), Field("NumRes", 5)});
}

// The node positions of the players in the race, the leader with position 1.
std::string NodeLaps(std::uint32_t ms, std::uint8_t grid = kScriptedDrivers) {
  // The nodes are indexed by player index. The entries follow the order of the players in the
  // race, not the running order, which serves only to work out positions.
  const auto nodes = NodesAt(ms, grid);
  const auto order = RunningOrderAt(ms, grid);
  const auto players = PlayersInRaceAt(ms, grid);
  std::vector<std::string> entries;
  for (const std::uint8_t i : players) {
    int position = 1;
    for (const std::uint8_t ahead : order) {
      if (ahead == i) break;
      // Someone in the running order who is no longer in the race takes no place. With the order
      // 2, 0, 1 and only 0 and 1 still racing, player 1 gets position 2, not 3.
      position += std::count(players.begin(), players.end(), ahead) > 0 ? 1 : 0;
    }
    entries.push_back(Object({Field("Node", nodes[i].node), Field("Lap", nodes[i].lap),
                              Field("PLID", DriverOf(i).player_id), Field("Position", position)}));
  }
  return Array(entries);
}

// The cars of an IS_MCI as its own bytes hold them, at the offsets of our layout.
std::string CompCars(const Datagram& mci) {
  namespace m = layout::mci;
  // The expected values are read back from the datagram, so these cases compare the decoder's idea
  // of the offsets with ours, not the cars' values with the script.
  std::vector<std::string> cars;
  // Byte 3 is NumC, the number of cars in this packet, not in the whole grid.
  for (std::size_t k = 0; k < mci[3]; ++k) {
    const auto car = std::span(mci).subspan(m::kEntries + k * m::kEntrySize, m::kEntrySize);
    // Coordinates can be negative, so the raw 32 bits are reinterpreted as signed before widening:
    // 0xFFFF0000 becomes -65536. A double holds every 32-bit integer exactly.
    const auto signed32 = [&](std::size_t at) {
      return static_cast<double>(static_cast<std::int32_t>(tachlyn::wire::U32(car, at)));
    };
    cars.push_back(
        Object({Field("Node", tachlyn::wire::U16(car, m::kNode)),
                Field("Lap", tachlyn::wire::U16(car, m::kLap)), Field("PLID", car[m::kPlid]),
                Field("Position", car[m::kPosition]), Field("Info", car[m::kInfo]),
                Field("X", signed32(m::kX)), Field("Y", signed32(m::kY)),
                Field("Speed", tachlyn::wire::U16(car, m::kSpeed)),
                Field("Direction", tachlyn::wire::U16(car, m::kDirection))}));
  }
  return Array(cars);
}

void AddNodes(Cases& cases) {
  const std::uint32_t mid_race = 45000;
  const auto five = EncodeMci(mid_race);
  cases.Add("IS_MCI of five players", "insim", five.at(0),
            {Field("Type", 38), Field("Size", 144), Field("ReqI", 0), Field("NumC", 5),
             Field("Info", CompCars(five.at(0)))});
  // The 48 cars go out 16 to a packet, so at(2) holds the last 16. Its size is 4 + 16 * 28 = 452
  // bytes, as the five cars above take 4 + 5 * 28 = 144.
  const auto grid = EncodeMci(mid_race, kMostPlayers);
  cases.Add("IS_MCI of a full grid: the last of three packets", "insim", grid.at(2),
            {Field("Size", 452), Field("NumC", 16), Field("Info", CompCars(grid.at(2)))});
  // An entry takes 6 bytes after a head of 4: five make 34, padded to 36 because packet sizes are
  // multiples of four. Four players make 28 and 48 make 292, which need no padding.
  cases.Add(
      "IS_NLP of five players (padded)", "insim", EncodeNlp(mid_race, 0),
      {Field("Type", 37), Field("Size", 36), Field("NumP", 5), Field("Info", NodeLaps(mid_race))});
  const std::uint32_t one_left = TimesOfCycle().second_restart_ms - 100;
  cases.Add(
      "IS_NLP of four players", "insim", EncodeNlp(one_left, 5),
      {Field("Size", 28), Field("ReqI", 5), Field("NumP", 4), Field("Info", NodeLaps(one_left))});
  cases.Add(
      "IS_NLP of a full grid of 48", "insim", EncodeNlp(mid_race, 0, kMostPlayers),
      {Field("Size", 292), Field("NumP", 48), Field("Info", NodeLaps(mid_race, kMostPlayers))});
}

void AddUpkeep(Cases& cases) {
  cases.Add("IS_VER", "insim", EncodeVer(7),
            {Field("Type", 2), Field("ReqI", 7), Field("Version", Text("0.7F")),
             Field("Product", Text("S3")), Field("InSimVer", 9)});
  // The same request answered as another simulator: both the version text and InSimVer must follow
  // the choice.
  cases.Add("IS_VER of 0.8B", "insim", EncodeVer(7, Simulator::V08B),
            {Field("Version", Text("0.8B")), Field("InSimVer", 10)});
  cases.Add("TINY_NONE", "insim", EncodeTiny(Tiny::NONE, 0),
            {Field("Type", 3), Field("ReqI", 0), Field("SubT", 0)});
  cases.Add("TINY_REPLY", "insim", EncodeTiny(Tiny::REPLY, 9),
            {Field("ReqI", 9), Field("SubT", 4)});
  // 123456 is 0x1E240, more than 16 bits hold, so a value cut to its lower half or read in the
  // wrong byte order would show.
  cases.Add("SMALL_RTP", "insim", EncodeSmall(Small::RTP, 123456, 3),
            {Field("Type", 4), Field("ReqI", 3), Field("SubT", 6), Field("UVal", 123456)});
}

// The measured values come from the very frame that is encoded; flags and lights are given by the
// caller. The PLID is fixed at 13 and must match the one passed to EncodeGauge.
std::vector<std::string> GaugeExpect(const GaugeFrame& frame, std::uint32_t time,
                                     std::uint32_t flags, std::uint32_t show_lights) {
  return {Field("Time", time),
          Field("Car", Text(frame.car)),
          Field("Flags", flags),
          Field("Gear", frame.gear),
          Field("PLID", 13),
          Field("Speed", frame.speed),
          Field("RPM", frame.rpm),
          Field("Turbo", frame.turbo),
          Field("EngTemp", frame.engine_temp),
          Field("Fuel", frame.fuel),
          Field("OilPressure", frame.oil_pressure),
          Field("OilTemp", frame.oil_temp),
          Field("DashLights", 0x2037F),
          Field("ShowLights", show_lights),
          Field("Throttle", frame.throttle),
          Field("Brake", frame.brake),
          Field("Clutch", frame.clutch),
          Field("Display1", Text(frame.display1)),
          Field("Display2", Text(frame.display2))};
}

void AddGauges(Cases& cases) {
  struct Moment {
    const char* name;
    std::uint32_t ms;
    // The bits add up: 0xE000 is turbo, km and bar together, while 0x2000 alone is the turbo car
    // in psi and mph.
    std::uint32_t flags;        // OG_KM 0x4000, OG_BAR 0x8000, OG_TURBO 0x2000, keys 0x1 0x2
    // The lights lit at that moment, for example 0x18 for the pit limiter (0x8) with TC (0x10).
    // Each value here stays within the DashLights mask of GaugeExpect.
    std::uint32_t show_lights;  // DL_x
  };
  const Moment moments[] = {
      {"OutGauge in neutral: handbrake, pit limiter", 1500, 0x4000, 0x2000C},
      {"OutGauge at launch, Shift held: TC, pit limiter", 3300, 0x4001, 0x18},
      {"OutGauge with full beam and left indicator", 8900, 0x4000, 0x22},
      {"OutGauge of the turbo car in bar", 31000, 0xE000, 0x02},
      {"OutGauge of the turbo car in psi and mph", 40000, 0x2000, 0x02},
      {"OutGauge at the red line, Ctrl held", 57500, 0x4002, 0x01},
  };
  for (const Moment& m : moments) {
    const GaugeFrame frame = DriveFrameAt(m.ms);
    cases.Add(m.name, "outgauge", EncodeGauge(frame, m.ms, 13, std::nullopt),
              GaugeExpect(frame, m.ms, m.flags, m.show_lights));
  }
  // The ID is an optional last field of the record. The moments above pass std::nullopt and expect
  // none; here it is given, so the expectation gains one more field.
  const GaugeFrame frame = DriveFrameAt(20000);
  auto with_id = GaugeExpect(frame, 20000, 0x4000, 0x03);
  with_id.push_back(Field("ID", 4711));
  cases.Add("OutGauge with an ID", "outgauge", EncodeGauge(frame, 20000, 13, 4711), with_id);
}

}  // namespace

// The cases are collected first and printed together, so Print has to come last. Nothing is
// compared here: the exit code says nothing about whether the packets decode as expected.
int main() {
  Cases cases;
  AddUpkeep(cases);
  AddState(cases);
  AddPeople(cases);
  AddChat(cases);
  AddTiming(cases);
  AddNodes(cases);
  AddGauges(cases);
  cases.Print();
  return 0;
}
