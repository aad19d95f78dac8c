// The same race fed in each protocol shows the same: drivers, times, standings, results, track,
// weather, wind and version. Today's players are named by PLID and reach the model by position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "headless/headless_core.h"
#include "link/insim_packets.h"
#include "race/driver_table.h"
#include "support/datagrams.h"
#include "support/today_datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
namespace t9 = testing::today9;

constexpr std::uint16_t kInsimPort = 61000;

// What the race parts of the strip show.
std::vector<std::string> RaceView(const HeadlessCore& core) {
  std::vector<std::string> shown = {core.view.Caption(Label::lblWind),
                                    core.view.Caption(Label::lblVersion)};
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column)
      shown.push_back(core.view.Cell(column, row));
  }
  return shown;
}

class SameRaceTest : public ::testing::Test {
 protected:
  SameRaceTest() {
    for (HeadlessCore* core : {&old_core, &today_core}) {
      core->app.FormCreate();
    }
    old_core.app.context().state.settings.Protocol = InsimProtocol::Old;
    today_core.app.context().state.settings.Protocol = InsimProtocol::Today;
    old_core.Click(MenuItem::StartconnectiontoLFS1);
    today_core.Click(MenuItem::StartconnectiontoLFS1);
  }
  template <typename Packet>
  void Old(const Packet& packet) {
    const auto bytes = packet.Encode();
    old_core.Datagram(bytes, kInsimPort);
  }
  void Today(const Bytes& bytes) { today_core.Datagram(bytes, kInsimPort); }
  void ExpectSameView(const char* when) {
    EXPECT_EQ(RaceView(old_core), RaceView(today_core)) << when;
  }
  StaPacket OldState(std::uint8_t viewed, std::uint8_t mode) {
    StaPacket sta;
    sta.StateFlags = StaPacket::kInSession;
    sta.ViewedPlayer = viewed;
    sta.PlayerTotal = 3;
    sta.RaceMode = mode;
    sta.Track = TextField<6>::From("FE2R");
    sta.Weather = 1;
    sta.Wind = 2;
    return sta;
  }

  HeadlessCore old_core;
  HeadlessCore today_core;
};

TEST_F(SameRaceTest, ARaceShowsTheSameInBothProtocols) {
  Old(VerPacket{TextField<8>::From("0.7F"), TextField<6>::From("S3")});
  Today(t9::Ver("0.7F", "S3"));
  ExpectSameView("version");

  // Three drivers; the viewed one (PLID 12, the second) is named before it joins.
  Old(OldState(1, 1));
  Old(NplPacket{NameOf("anna"), NameOf("Anna"), 11, 0, 0});
  Old(NplPacket{NameOf("bert"), NameOf("^1Bert"), 12, 1, 0});
  Old(NplPacket{NameOf("cora"), NameOf("Cora"), 30, 2, 0});
  Today(t9::Rst(600, 20, 1));
  Today(t9::Ncn(1, "anna"));
  Today(t9::Ncn(2, "bert"));
  Today(t9::Ncn(3, "cora"));
  Today(t9::Sta({.view_plid = 12, .players = 3, .track = "FE2R", .weather = 1, .wind = 2}));
  Today(t9::Npl(11, 1, "Anna"));
  Today(t9::Npl(12, 2, "^1Bert"));
  Today(t9::Npl(30, 3, "Cora"));
  ExpectSameView("joined");

  // Laps, splits and node positions of a race the old protocol sees from its start: its sums of
  // lap and split times are today's elapsed times.
  Old(SplitPacket{1, {0, 31, 20, 0}, 1, 0});
  Old(SplitPacket{1, {0, 32, 0, 0}, 2, 0});
  Old(LapPacket{{1, 2, 50, 0}, 0, 0});
  Old(LapPacket{{1, 3, 10, 0}, 1, 0});
  Old(NlpPacket{600, 20, 3, {{{0x2000 | 15, 1, 11}, {10, 2, 12}, {300, 1, 30}}}});
  Today(t9::Spx(12, 1, 31200, 31200));
  Today(t9::Spx(30, 1, 32000, 32000));
  Today(t9::Lap(11, 62500, 1, 62500));
  Today(t9::Lap(12, 63100, 1, 63100));
  Today(t9::Nlp({{15, 0x101, 11, 1}, {10, 2, 12, 2}, {300, 1, 30, 3}}));
  ExpectSameView("first lap");

  // The first driver leaves; the others move up a place in the list.
  Old(PllPacket{0, 0});
  Old(OldState(0, 1));
  Old(NlpPacket{600, 20, 2, {{{40, 3, 12}, {310, 2, 30}}}});
  Today(Bytes(t9::Packet(today::isp::kPll, today::length::kPll, 11)));
  Today(t9::Nlp({{40, 3, 12, 1}, {310, 2, 30, 2}}));
  ExpectSameView("after a driver left");

  // Qualifying results.
  Old(OldState(0, 2));
  Old(ResPacket{NameOf("bert"), NameOf("^1Bert"), 5, 12, {5, 10, 30, 0}, 0, 0});
  Old(NlpPacket{600, 20, 2, {{{50, 4, 12}, {320, 3, 30}}}});
  Today(t9::Sta(
      {.view_plid = 12, .players = 2, .race = 2, .track = "FE2R", .weather = 1, .wind = 2}));
  // In qualifying, today's TTime is the session time; the result time is the best lap, BTime.
  Bytes qualified = t9::Res(12, "bert", "^1Bert", 1200000, 5, 0);
  wire::PutU32(qualified, today::res::kBTime, 310300);
  Today(qualified);
  Today(t9::Nlp({{50, 4, 12, 1}, {320, 3, 30, 2}}));
  ExpectSameView("qualifying results");
}

TEST(TodayRaceRequests, AnEmptyTableAsksForEveryPlayerAndResultAndARestartForTheState) {
  HeadlessCore core;
  core.app.context().state.settings.Protocol = InsimProtocol::Today;
  core.Click(MenuItem::StartconnectiontoLFS1);
  core.link.TakeSent();
  core.Datagram(t9::Sta({.players = 2}), kInsimPort);
  core.Datagram(t9::Rst(600, 20), kInsimPort);
  std::vector<Bytes> sent;
  for (SentDatagram& d : core.link.TakeSent())
    sent.push_back(std::move(d.bytes));
  const auto tiny = [](std::uint8_t subtype) {
    const auto packet = today::EncodeTiny(subtype);
    return Bytes(packet.begin(), packet.end());
  };
  EXPECT_EQ(sent, (std::vector<Bytes>{tiny(today::tiny::kNpl), tiny(today::tiny::kRes),
                                      tiny(today::tiny::kSst)}));
}

class TodayRacePlayers : public ::testing::Test {
 protected:
  TodayRacePlayers() {
    core.app.context().state.settings.Protocol = InsimProtocol::Today;
    core.Click(MenuItem::StartconnectiontoLFS1);
    core.log.Take();
  }
  void Receive(const Bytes& bytes) { core.Datagram(bytes, kInsimPort); }
  HeadlessCore core;
};

// The standings rows, each as its place and name.
std::vector<std::string> Standings(const HeadlessCore& core) {
  std::vector<std::string> rows;
  for (int row = 1; row < kGridRows && !core.view.Cell(1, row).empty(); ++row)
    rows.push_back(core.view.Cell(0, row) + " " + core.view.Cell(1, row));
  return rows;
}

std::string Name(int plid) { return "P" + std::to_string(plid); }

// Today's codes name today's layouts, the suffix marking reversed and open ones; the old table's
// names (BL2 Rallycross, KY2 "Natinal") and its first-three-letters match stay with the old
// protocol.
TEST_F(TodayRacePlayers, TrackTextNamesTodaysLayouts) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"BL2", "Blackwood Historic (BL2)"},
      {"BL3R", "Blackwood Rallycross reverse (BL3R)"},
      {"BL4X", "Blackwood Car Park open (BL4X)"},
      {"KY2Y", "Kyoto National open reverse (KY2Y)"},
      {"WE1", "Westhill National (WE1)"},
      {"SO6", "South City Chicane Route (SO6)"},
      {"RO1", "Rockingham ISSC (RO1)"},
      {"RO10", "Rockingham International Long (RO10)"},
      {"RO11X", "Rockingham Sportscar open (RO11X)"},
      {"LA2", "Layout Square Wide Grid (LA2)"},
      {"KY", "unknown track (KY)"},
      {"RO12", "unknown track (RO12)"},
      {"ZZ9R", "unknown track reverse (ZZ9R)"},
      {"", "unknown track ()"},
  };
  for (const auto& [code, text] : cases) {
    Receive(t9::Sta({.track = code}));
    EXPECT_EQ(core.app.context().state.TrackText, text) << code;
  }
}

// PLID 0 names no player: it takes no place. Today's simulator has up to 48 players: every one
// finds a slot and reaches the standings; only a 49th finds none.
TEST_F(TodayRacePlayers, PlidZeroTakesNoPlaceAndFortyEightPlayersFindTheirSlots) {
  Receive(t9::Rst(600, 20, today::kRequestId));
  Receive(t9::Sta({.view_plid = 48, .players = 48}));
  Receive(t9::Npl(0, 1, "nobody"));
  std::vector<t9::NodeLap> nodes;
  for (std::uint8_t plid = 1; plid <= 48; ++plid) {
    Receive(t9::Npl(plid, 1, Name(plid)));
    // The last to join leads.
    nodes.push_back({static_cast<std::uint16_t>(100 + plid), 1, plid, 0});
  }
  EXPECT_TRUE(core.log.Take().empty());
  Receive(t9::Nlp(nodes));
  const auto rows = Standings(core);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "1 P48");
  Receive(t9::Npl(49, 1, "driver"));
  EXPECT_EQ(core.log.Take(), std::vector<std::string>{"message " + std::string(kNoFreeSlotError)});
}

// Up to 80 results: the 80th is kept and shown at its place.
TEST_F(TodayRacePlayers, EightyResultsAreKept) {
  Receive(t9::Sta({.view_plid = 5, .players = 1, .finished = 80, .race = 2}));
  Receive(t9::Npl(5, 1, "Viewed"));
  for (int place = 0; place < 79; ++place) {
    const auto plid = static_cast<std::uint8_t>(100 + place);
    Receive(t9::Res(plid, Name(plid), Name(plid), 1200000, 3, static_cast<std::uint8_t>(place)));
  }
  Receive(t9::Res(5, "viewed", "Viewed", 1200000, 3, 79));
  Receive(t9::Nlp({{10, 1, 5, 1}}));
  const auto rows = Standings(core);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "80 Viewed"), rows.end()) << rows.size();
}

// TINY_CLR clears every player; those who join again get new PLIDs and are listed once. A driver
// swap (IS_TOC) moves the player to the new connection, so the old one leaving takes nobody.
TEST_F(TodayRacePlayers, AClearedRaceAndADriverSwapKeepEveryPlayerOnce) {
  Receive(t9::Rst(600, 20, today::kRequestId));
  Receive(t9::Ncn(1, "anna"));
  Receive(t9::Ncn(2, "bert"));
  Receive(t9::Sta({.view_plid = 0, .players = 2}));
  Receive(t9::Npl(11, 1, "Anna"));
  Receive(t9::Npl(12, 2, "Bert"));
  Receive(t9::Tiny(today::tiny::kClr));
  Receive(t9::Npl(21, 1, "Anna"));
  Receive(t9::Npl(22, 2, "Bert"));
  Receive(t9::Nlp({{100, 1, 21, 1}, {90, 1, 22, 2}}));
  EXPECT_EQ(Standings(core), (std::vector<std::string>{"1 Anna", "2 Bert"}));

  Bytes swap = t9::Packet(today::isp::kToc, today::length::kToc, 22);
  swap[today::toc::kOldUcid] = 2;
  swap[today::toc::kNewUcid] = 3;
  Receive(swap);
  Receive(t9::Packet(today::isp::kCnl, today::length::kCnl, 2));
  Receive(t9::Nlp({{100, 1, 21, 1}, {90, 1, 22, 2}}));
  EXPECT_EQ(Standings(core), (std::vector<std::string>{"1 Anna", "2 Bert"}));
}

// Each standings row as its place, name, lap, two times and difference.
std::vector<std::string> Rows(const HeadlessCore& core) {
  std::vector<std::string> rows;
  for (int row = 1; row < kGridRows && !core.view.Cell(1, row).empty(); ++row) {
    std::string text = core.view.Cell(0, row);
    for (int column = 1; column < kGridColumns; ++column)
      text += "|" + core.view.Cell(column, row);
    rows.push_back(text);
  }
  return rows;
}

Bytes Toc(std::uint8_t plid, std::uint8_t old_ucid, std::uint8_t new_ucid) {
  Bytes swap = t9::Packet(today::isp::kToc, today::length::kToc, plid);
  swap[today::toc::kOldUcid] = old_ucid;
  swap[today::toc::kNewUcid] = new_ucid;
  return swap;
}

Bytes Cpr(std::uint8_t ucid, std::string_view player_name) {
  Bytes rename = t9::Packet(today::isp::kCpr, today::length::kCpr, ucid);
  wire::PutText(rename, today::cpr::kPName, 24, player_name);
  return rename;
}

Bytes AiPlayer(std::uint8_t plid, std::string_view name) {
  Bytes npl = t9::Npl(plid, 0, name);
  npl[today::npl::kPType] = today::npl::kPTypeAi;
  return npl;
}

// The program joins a race in its third lap: Bert (viewed) is 4.3 s behind Anna. The gap is the
// difference of the simulator's elapsed times at the line both passed last, from the first
// split on; the sums of split and lap times would start at zero and show 0.6 s. A line one of
// them has not passed since the program joined shows no gap. A re-open after a silence and a
// driver who comes back from the pits (IS_NPL again) keep the gaps right.
TEST_F(TodayRacePlayers, GapsAreElapsedTimesAtTheSameLineFromTheFirstSplitAfterJoining) {
  const auto join = [this] {
    Receive(t9::Rst(600, 20, today::kRequestId));
    Receive(t9::Sta({.view_plid = 12, .players = 2}));
    Receive(t9::Npl(11, 1, "Anna"));
    Receive(t9::Npl(12, 2, "Bert"));
  };
  join();
  Receive(t9::Nlp({{100, 3, 11, 1}, {90, 3, 12, 2}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|Anna|3|          |          |",
                                                  "2|Bert|3|          |          |"}));

  Receive(t9::Spx(11, 1, 30100, 150100));
  Receive(t9::Nlp({{110, 3, 11, 1}, {100, 3, 12, 2}}));
  // Bert has passed no line yet: no gap.
  EXPECT_EQ(Rows(core)[0], "1|Anna|3|          |          |");
  Receive(t9::Spx(12, 1, 30700, 154400));
  Receive(t9::Nlp({{120, 3, 11, 1}, {110, 3, 12, 2}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|Anna|3|0:30.10|0:30.10|-0:04.30",
                                                  "2|Bert|3|0:30.70|0:30.70|"}));

  // Anna passes split 2 first: the gap stays the one at split 1 until Bert passes it too.
  Receive(t9::Spx(11, 2, 61000, 181000));
  Receive(t9::Nlp({{200, 3, 11, 1}, {190, 3, 12, 2}}));
  EXPECT_EQ(Rows(core)[0], "1|Anna|3|0:30.10|0:30.10|-0:04.30");
  Receive(t9::Spx(12, 2, 62200, 186600));
  Receive(t9::Nlp({{210, 3, 11, 1}, {200, 3, 12, 2}}));
  EXPECT_EQ(Rows(core)[0], "1|Anna|3|1:01.00|1:01.00|-0:05.60");

  // Back from the pits, Bert keeps his times.
  Receive(t9::Npl(12, 2, "Bert"));
  Receive(t9::Nlp({{220, 3, 11, 1}, {210, 3, 12, 2}}));
  EXPECT_EQ(Rows(core)[0], "1|Anna|3|1:01.00|1:01.00|-0:05.60");

  // Silence: everything forgotten; after the re-open the first line gives the gap again.
  core.Tick(Timer::tmInsim);
  core.Tick(Timer::tmInsim);
  EXPECT_TRUE(Rows(core).empty());
  join();
  Receive(t9::Lap(11, 91000, 3, 211000));
  Receive(t9::Lap(12, 92400, 3, 219000));
  Receive(t9::Nlp({{10, 4, 11, 1}, {5, 4, 12, 2}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|Anna|4|1:31.00|1:31.00|-0:08.00",
                                                  "2|Bert|4|1:32.40|1:32.40|"}));
}

// The running order is the simulator's IS_NLP Position, not the order in which laps arrive.
TEST_F(TodayRacePlayers, TheRunningOrderIsTheSimulatorsPosition) {
  Receive(t9::Sta({.view_plid = 11, .players = 3}));
  Receive(t9::Npl(11, 1, "Anna"));
  Receive(t9::Npl(12, 2, "Bert"));
  Receive(t9::Npl(13, 3, "Cora"));
  // Cora's lap arrives first, then Anna's; Bert, who leads, completes his lap a moment later.
  Receive(t9::Lap(13, 61000, 1, 64000));
  Receive(t9::Lap(11, 60000, 1, 63000));
  Receive(t9::Nlp({{5, 2, 11, 2}, {300, 1, 12, 1}, {4, 2, 13, 3}}));
  EXPECT_EQ(Standings(core), (std::vector<std::string>{"1 Bert", "2 Anna", "3 Cora"}));
}

// Offline qualifying against AI: every player is on the local connection under one user name.
// Each result row finds its own player by PLID and shows that player's best lap.
TEST_F(TodayRacePlayers, AiDriversOnOneConnectionKeepTheirOwnResultRows) {
  Receive(t9::Ncn(0, "host"));
  Receive(t9::Sta({.view_plid = 1, .players = 3, .finished = 3, .race = 2}));
  Receive(t9::Npl(1, 0, "Anna"));
  Receive(AiPlayer(2, "AI 1"));
  Receive(AiPlayer(3, "AI 2"));
  Receive(t9::Lap(1, 62000, 1, 62000));
  Receive(t9::Lap(2, 61000, 1, 61000));
  Receive(t9::Lap(3, 63000, 1, 63000));
  const auto result = [](std::uint8_t plid, std::string_view name, std::uint32_t best,
                         std::uint8_t place) {
    Bytes res = t9::Res(plid, "host", name, 900000, 1, place);
    wire::PutU32(res, today::res::kBTime, best);
    return res;
  };
  Receive(result(2, "AI 1", 61000, 0));
  Receive(result(1, "Anna", 62000, 1));
  Receive(result(3, "AI 2", 63000, 2));
  Receive(t9::Nlp({{5, 2, 1, 2}, {6, 2, 2, 1}, {4, 2, 3, 3}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|AI 1|1|1:01.00|1:01.00|-0:01.00",
                                                  "2|Anna|1|1:02.00|1:02.00|",
                                                  "3|AI 2|1|1:03.00|1:03.00| 0:01.00"}));
}

// A driver swap moves the car to the new driver's connection under the new driver's name; the
// car keeps its times and its result row, and the old connection leaving takes nobody. A rename
// changes the connection's own player and not its AI drivers.
TEST_F(TodayRacePlayers, ASwapAndARenameKeepTheCarsTimesAndRow) {
  Receive(t9::Ncn(1, "bert"));
  Bytes cora = t9::Ncn(2, "cora");
  wire::PutText(cora, today::ncn::kPName, 24, "Cora");
  Receive(cora);
  Receive(t9::Sta({.view_plid = 12, .players = 2, .finished = 1, .race = 2}));
  Receive(t9::Npl(12, 1, "Bert"));
  Receive(AiPlayer(13, "AI 1"));
  Receive(t9::Lap(12, 62000, 1, 62000));
  Receive(Toc(12, 1, 2));
  Receive(t9::Packet(today::isp::kCnl, today::length::kCnl, 1));
  Bytes res = t9::Res(12, "cora", "Cora", 900000, 1, 0);
  wire::PutU32(res, today::res::kBTime, 62000);
  Receive(res);
  Receive(t9::Nlp({{5, 2, 12, 1}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|Cora|1|1:02.00|1:02.00|"}));

  Receive(Cpr(2, "^2Cora K"));
  Receive(Cpr(0, "Host"));
  Receive(t9::Sta({.view_plid = 12, .players = 2, .race = 1}));
  Receive(t9::Nlp({{5, 2, 12, 1}, {4, 2, 13, 2}}));
  EXPECT_EQ(Standings(core), (std::vector<std::string>{"1 Cora K", "2 AI 1"}));
}

// A single-player replay (ISS_REPLAY with ISS_GAME) sends its race as a race runs: the standings
// follow it, its viewed player and its gaps.
TEST_F(TodayRacePlayers, TheStandingsFollowAReplay) {
  Bytes replay = t9::Sta({.view_plid = 12, .players = 2});
  wire::PutU16(replay, today::sta::kFlags, today::sta::kFlagGame | today::sta::kFlagReplay);
  Receive(replay);
  Receive(t9::Npl(11, 0, "Anna"));
  Receive(t9::Npl(12, 0, "Bert"));
  Receive(t9::Spx(11, 1, 30100, 30100));
  Receive(t9::Spx(12, 1, 30900, 30900));
  Receive(t9::Nlp({{110, 1, 11, 1}, {100, 1, 12, 2}}));
  EXPECT_EQ(Rows(core), (std::vector<std::string>{"1|Anna|1|0:30.10|0:30.10|-0:00.80",
                                                  "2|Bert|1|0:30.90|0:30.90|"}));
  EXPECT_EQ(core.view.SelectedRow(), 2);
}

// A split of a PLID not in the list must not count as the viewed player's when the viewed one is
// not in the list either: the headings stay those of the lap.
TEST(TodayRaceUnknownPlayer, ASplitOfAnUnknownPlidChangesNothing) {
  std::vector<std::string> shown[2];
  for (const bool with_split : {false, true}) {
    HeadlessCore core;
    core.app.FormCreate();
    core.app.context().state.settings.Protocol = InsimProtocol::Today;
    core.Click(MenuItem::StartconnectiontoLFS1);
    core.Datagram(t9::Sta({.view_plid = 50, .players = 1}), kInsimPort);
    core.Datagram(t9::Npl(11, 1, "Anna"), kInsimPort);
    if (with_split) core.Datagram(t9::Spx(77, 2, 31200), kInsimPort);
    core.Datagram(t9::Nlp({{100, 1, 11, 1}}), kInsimPort);
    shown[with_split ? 1 : 0] = RaceView(core);
  }
  EXPECT_EQ(shown[0], shown[1]);
}

}  // namespace
}  // namespace tachlyn
