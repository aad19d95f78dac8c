// The stand-in's answers in today's protocol: the opening, the requests, what its session sends
// by itself, the keep-alive and the end.
#include "sim/today_responder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "link/wire.h"
#include "sim/paddock_script.h"
#include "sim/today_packets.h"

namespace tachlyn::standin::today {
namespace {

constexpr std::uint16_t kIsfLocal = layout::isi::kFlagLocal;

// Builds today's opening packet by hand, field by field, so a test can choose the ReqI, the flags
// and the interval. The interval is in milliseconds. Once the packet is accepted, ReplyPort()
// gives the port written at offset 4.
Datagram Isi(std::uint8_t reqi, std::uint16_t flags = kIsfLocal, std::uint16_t interval = 0) {
  Datagram isi(layout::length::kIsi);
  // The Size byte counts in units of four bytes, so the length is divided by 4.
  isi[0] = layout::length::kIsi / 4;
  isi[1] = static_cast<std::uint8_t>(Type::ISI);
  isi[2] = reqi;
  wire::PutU16(isi, 4, 61001);
  wire::PutU16(isi, 6, flags);
  isi[8] = layout::kInsimVersion;
  wire::PutU16(isi, 10, interval);
  wire::PutText(isi, 28, 16, "Tachlyn");
  return isi;
}

// From here on a plain `Tiny` used as a type finds this function, not the enum, while `Tiny::SST`
// still finds the enum, because a name before `::` is looked up among types and namespaces only.
Datagram Tiny(Tiny subtype, std::uint8_t reqi) { return EncodeTiny(subtype, reqi); }

// Keeps the order and the duplicates, so comparing the result checks the sequence and the count as
// well as the types. The at() throws on a datagram shorter than two bytes instead of reading past
// its end.
std::vector<Type> Types(const std::vector<Datagram>& datagrams) {
  std::vector<Type> types;
  for (const Datagram& d : datagrams)
    types.push_back(static_cast<Type>(d.at(1)));
  return types;
}

// Each test gets a fresh responder that is not yet open. Time is whatever the test passes in, so
// no test waits on a real clock.
class TodayResponderTest : public ::testing::Test {
 protected:
  // Opens with ReqI 1 and neither position flag, so the answer is a single IS_VER and no node
  // positions follow.
  std::vector<Datagram> Open(std::uint32_t at_ms = 5000) {
    return responder.Receive(Isi(1), at_ms);
  }

  TodayResponder responder{Scenario::All};
};

TEST_F(TodayResponderTest, OnlyTodaysIsiOpensTheSession) {
  EXPECT_TRUE(responder.Receive(Tiny(Tiny::SST, 1), 100).empty());  // nothing before the IS_ISI
  // 24 bytes that begin with letters: read as a Size byte, 'I' (73) would stand for 292 bytes.
  const std::vector<std::uint8_t> old_isi = {'I', 'S', 'I', 0, 0x49, 0xEE, 1, 2, 0, 0, 0, 0,
                                             0,   0,   0,   0, 0,    0,    0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(responder.Receive(old_isi, 200).empty());
  EXPECT_FALSE(responder.Connected());
  // rfind with position 0 can match only at the start, so this is a "begins with" check.
  EXPECT_EQ(responder.LastRequest().rfind("ignored 24 bytes", 0), 0U) << responder.LastRequest();

  const auto answer = Open();
  ASSERT_EQ(Types(answer), std::vector<Type>{Type::VER});
  EXPECT_EQ(answer[0][2], 1);  // the ISI's ReqI
  EXPECT_EQ(answer[0][18], layout::kInsimVersion);
  EXPECT_TRUE(responder.Connected());
  EXPECT_EQ(responder.ReplyPort(), 61001);
  EXPECT_EQ(responder.RequestedVersion(), layout::kInsimVersion);

  // A second responder is needed because the first is already open. ReqI 0 opens the session all
  // the same, only without an answer.
  TodayResponder quiet{Scenario::All};
  EXPECT_TRUE(quiet.Receive(Isi(0), 100).empty());  // no ReqI, no IS_VER
  EXPECT_TRUE(quiet.Connected());

  // Once open, a datagram whose Size byte does not give its length is dropped and shown.
  Datagram long_ping = Tiny(Tiny::PING, 3);
  // The Size byte still says 1, that is 4 bytes, while the datagram now has 5.
  long_ping.push_back(0);
  EXPECT_TRUE(responder.Receive(long_ping, 6000).empty());
  EXPECT_EQ(responder.LastRequest().rfind("ignored 5 bytes", 0), 0U) << responder.LastRequest();
}

TEST_F(TodayResponderTest, RequestsAreAnsweredWithTheirReqI) {
  Open();
  // The last millisecond before the first restart, when the race's results still stand and there
  // is a row for every driver.
  const std::uint32_t race_over = TimesOfCycle().first_restart_ms - 1;
  struct Case {
    // The enum must be qualified here, since the helper function above hides its plain name.
    today::Tiny request;
    std::vector<Type> answer;
  };
  // The connections are one more than the drivers, because the host has one too. The last row is a
  // subtype outside the known requests, and it must get no answer at all.
  const Case cases[] = {
      {Tiny::VER, {Type::VER}},
      {Tiny::PING, {Type::TINY}},
      {Tiny::SST, {Type::STA}},
      {Tiny::GTH, {Type::SMALL}},
      {Tiny::NCN, std::vector<Type>(kDrivers.size() + 1, Type::NCN)},
      {Tiny::NPL, std::vector<Type>(kDrivers.size(), Type::NPL)},
      {Tiny::RES, std::vector<Type>(kDrivers.size(), Type::RES)},
      {Tiny::NLP, {Type::NLP}},
      {Tiny::REO, {Type::REO}},
      {Tiny::RST, {Type::RST}},
      {static_cast<today::Tiny>(99), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.request)));
    const auto answer = responder.Receive(Tiny(c.request, 42), race_over);
    EXPECT_EQ(Types(answer), c.answer);
    for (const Datagram& d : answer)
      EXPECT_EQ(d[2], 42);
    EXPECT_TRUE(responder.Receive(Tiny(c.request, 0), race_over).empty());  // no ReqI
  }
  // The table compares packet types only; this checks that the IS_TINY answering a ping carries
  // the subtype REPLY.
  EXPECT_EQ(responder.Receive(Tiny(Tiny::PING, 42), race_over).at(0)[3],
            static_cast<std::uint8_t>(Tiny::REPLY));
}

TEST_F(TodayResponderTest, NodePositionsComeAtTheIntervalAskedFor) {
  // Advances in 10 ms steps up to `until`, counting the IS_NLP packets.
  std::uint32_t now = 1000;
  // `now` is captured by reference, so each call goes on where the last one stopped. Every call
  // below covers one second.
  const auto count_nlp = [&](std::uint32_t until) {
    int n = 0;
    for (; now < until; now += 10) {
      for (const Datagram& d : responder.Advance(now + 10))
        n += d[1] == static_cast<std::uint8_t>(Type::NLP) ? 1 : 0;
    }
    return n;
  };
  (void)responder.Receive(Isi(1, kIsfLocal | layout::isi::kFlagNlp, 200), 1000);
  EXPECT_EQ(responder.NodeLapInterval(), 200U);
  // One second at 200 ms gives 5 packets; the 100 ms set next gives 10, and an interval of 0 stops
  // them.
  EXPECT_EQ(count_nlp(2000), 5);
  (void)responder.Receive(EncodeSmall(Small::NLI, 100, 0), 2000);
  EXPECT_EQ(count_nlp(3000), 10);
  (void)responder.Receive(EncodeSmall(Small::NLI, 0, 0), 3000);
  EXPECT_EQ(count_nlp(4000), 0);
  (void)responder.Receive(EncodeSmall(Small::SSG, 10, 0), 4000);
  EXPECT_EQ(responder.GaugeRequest(), 10U);
}

// The simulator sends IS_NLP at intervals only to an opening with ISF_NLP and an Interval;
// SMALL_NLI changes that interval and starts nothing by itself.
TEST(TodayResponderNodes, WithoutTheOpeningsAskingSmallNliStartsNothing) {
  struct Case {
    const char* name;
    std::uint16_t flags;
    std::uint16_t interval;
  };
  const Case cases[] = {
      {"no ISF_NLP", kIsfLocal, 200},
      {"ISF_NLP with Interval 0", kIsfLocal | layout::isi::kFlagNlp, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TodayResponder responder{Scenario::All};
    (void)responder.Receive(Isi(1, c.flags, c.interval), 1000);
    (void)responder.Receive(EncodeSmall(Small::NLI, 100, 0), 1000);
    EXPECT_EQ(responder.NodeLapInterval(), 0U);
    // Two seconds, in which an interval of 100 ms would have brought 20 packets.
    for (std::uint32_t now = 1020; now <= 3000; now += 20) {
      for (const Datagram& d : responder.Advance(now))
        EXPECT_NE(d[1], static_cast<std::uint8_t>(Type::NLP)) << now;
    }
    // A direct request is still answered, whatever the opening asked for.
    EXPECT_EQ(Types(responder.Receive(Tiny(Tiny::NLP, 5), 3000)), std::vector<Type>{Type::NLP});
  }
}

// IS_MCI goes out at the Interval only to an opening with ISF_MCI, beside IS_NLP or alone; a
// grid of 48 fills three packets of 16, the first car of the set and the last marked.
TEST(TodayResponderCarPositions, ComeOnlyWhenTheOpeningAsksForThem) {
  struct Case {
    const char* name;
    std::uint16_t flags;
    std::uint8_t players;
    int nlp;
    int mci;
  };
  // One second at an interval of 100 ms makes 10 rounds. An IS_NLP holds the whole grid, so 48
  // cars still need one packet a round, but IS_MCI takes 16 cars each: 3 packets a round, 30 in
  // all.
  const Case cases[] = {
      {"ISF_NLP only", kIsfLocal | layout::isi::kFlagNlp, 5, 10, 0},
      {"ISF_MCI only", kIsfLocal | layout::isi::kFlagMci, 5, 0, 10},
      {"both", kIsfLocal | layout::isi::kFlagNlp | layout::isi::kFlagMci, 5, 10, 10},
      {"both, a grid of 48", kIsfLocal | layout::isi::kFlagNlp | layout::isi::kFlagMci, 48, 10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TodayResponder responder{Scenario::All, {}, c.players};
    (void)responder.Receive(Isi(1, c.flags, 100), 1000);
    int nlp = 0;
    int mci = 0;
    // Counts on across packets and rounds, so that its remainder by the grid size is the car's
    // place within the current set.
    int cars = 0;
    for (std::uint32_t now = 1010; now <= 2000; now += 10) {
      for (const Datagram& d : responder.Advance(now)) {
        nlp += d[1] == static_cast<std::uint8_t>(Type::NLP) ? 1 : 0;
        if (d[1] != static_cast<std::uint8_t>(Type::MCI)) continue;
        ++mci;
        // Byte 3 is the number of cars in this packet. The length must match it before the loop
        // reads the entries, hence the ASSERT.
        ASSERT_EQ(d.size(), layout::mci::LengthFor(d[3]));
        for (std::size_t k = 0; k < d[3]; ++k) {
          const std::uint8_t info =
              d[layout::mci::kEntries + k * layout::mci::kEntrySize + layout::mci::kInfo];
          // With 48 cars, the first entry of the second packet has index 16 and carries neither
          // mark; index 0 has 0x40 and index 47 has 0x80.
          const int index = cars % c.players;
          EXPECT_EQ((info & 0x40) != 0, index == 0);
          EXPECT_EQ((info & 0x80) != 0, index + 1 == c.players);
          ++cars;
        }
      }
    }
    EXPECT_EQ(nlp, c.nlp);
    EXPECT_EQ(mci, c.mci);
    EXPECT_EQ(cars, c.mci == 0 ? 0 : 10 * c.players);
  }
}

TEST_F(TodayResponderTest, KeepAliveEvery30SecondsAndSilenceEndsTheSession) {
  Open(1000);
  // Moves the clock to `until` in one jump and counts the datagrams equal to a TINY_NONE with ReqI
  // 0, byte for byte.
  const auto keep_alives = [&](std::uint32_t until) {
    int n = 0;
    for (const Datagram& d : responder.Advance(until))
      n += d == EncodeTiny(Tiny::NONE, 0) ? 1 : 0;
    return n;
  };
  // The 30 s run from the opening at 1 s, so the first keep-alive is due at 31 s and the second at
  // 61 s.
  EXPECT_EQ(keep_alives(30000), 0);
  EXPECT_EQ(keep_alives(31000), 1);
  EXPECT_TRUE(responder.Receive(Tiny(Tiny::NONE, 0), 31500).empty());
  EXPECT_EQ(responder.KeepAlivesAnswered(), 1);
  EXPECT_EQ(keep_alives(61000), 1);
  EXPECT_TRUE(responder.Connected());  // 70 s from the answer at 31.5 s
  (void)responder.Advance(101500);
  // Exactly 70 s of silence is still within the limit; the next Advance, 100 ms later, ends the
  // session and sends nothing.
  EXPECT_TRUE(responder.Connected());
  EXPECT_TRUE(responder.Advance(101600).empty());
  EXPECT_FALSE(responder.Connected());
  EXPECT_TRUE(responder.TimedOut());
  // After the timeout requests go unanswered until a new IS_ISI opens the session again.
  EXPECT_TRUE(responder.Receive(Tiny(Tiny::SST, 1), 102000).empty());
  EXPECT_EQ(Types(Open(103000)), std::vector<Type>{Type::VER});
}

TEST_F(TodayResponderTest, TinyCloseEndsTheSession) {
  Open(1000);
  EXPECT_TRUE(responder.Receive(Tiny(Tiny::CLOSE, 0), 2000).empty());
  EXPECT_FALSE(responder.Connected());
  // At 40 s a keep-alive would have been due (31 s), yet the 70 s of silence are not over, so the
  // empty answer comes from the close.
  EXPECT_TRUE(responder.Advance(40000).empty());
}

// One whole cycle of the session, sent by itself in 20 ms steps.
TEST_F(TodayResponderTest, TheSessionSendsEveryRacePacketWithItsSize) {
  (void)responder.Receive(Isi(1, kIsfLocal | layout::isi::kFlagNlp, 500), 0);
  std::map<Type, std::vector<Datagram>> sent;
  const std::uint32_t cycle = TimesOfCycle().cycle_ms;
  // Runs 2 s past the cycle so that the joining after the /clear is caught as well.
  for (std::uint32_t ms = 20; ms <= cycle + 2000; ms += 20) {
    (void)responder.Receive(Tiny(Tiny::NONE, 0), ms);  // the dashboard keeps it alive
    for (Datagram& d : responder.Advance(ms)) {
      // Checked before the datagram is moved into the map, which leaves `d` without its bytes.
      EXPECT_EQ(d[0] * 4U, d.size());
      sent[static_cast<Type>(d[1])].push_back(std::move(d));
    }
  }
  std::set<Type> types;
  for (const auto& [type, packets] : sent)
    types.insert(type);
  // The sets must be equal, so an unexpected type fails too. IS_VER is absent because the answer
  // to the opening was discarded, and IS_MCI because the opening did not ask for it.
  EXPECT_EQ(types, (std::set<Type>{Type::TINY, Type::STA, Type::MSO, Type::RST, Type::NCN,
                                   Type::CNL, Type::CPR, Type::NPL, Type::PLP, Type::PLL, Type::LAP,
                                   Type::SPX, Type::TOC, Type::RES, Type::REO, Type::NLP}));
  EXPECT_EQ(sent[Type::PLL].size(), 1U);
  EXPECT_EQ(sent[Type::PLL][0][3], kDrivers.back().player_id);
  EXPECT_EQ(sent[Type::PLP].size(), kDrivers.size() - 1);
  // After the /clear all join the next race, under new ids.
  EXPECT_EQ(std::count(sent[Type::TINY].begin(), sent[Type::TINY].end(), Tiny(Tiny::CLR, 0)), 1);
  ASSERT_EQ(sent[Type::NPL].size(), kDrivers.size());
  for (std::size_t i = 0; i < kDrivers.size(); ++i) {
    EXPECT_EQ(sent[Type::NPL][i][3], kDrivers[i].player_id + 64);
    // Each packet gives the full number of players, not the number joined so far.
    EXPECT_EQ(sent[Type::NPL][i][73], kDrivers.size());
  }
  // The co-driver takes the car and hands it back.
  const CycleTimes& times = TimesOfCycle();
  EXPECT_EQ(sent[Type::TOC],
            (std::vector<Datagram>{EncodeToc(kDrivers[kSwappedPlayer].player_id, 4, 7),
                                   EncodeToc(kDrivers[kSwappedPlayer].player_id, 7, 4)}));
  EXPECT_EQ(OwnerAt(kSwappedPlayer, times.qualifying_start_ms + 6000).id, 7);
  EXPECT_EQ(sent[Type::RST].size(), 2U);
  // Chat of every length IS_MSO has, among them those of a gauge record.
  std::set<std::size_t> chat_lengths;
  for (const Datagram& d : sent[Type::MSO])
    chat_lengths.insert(d.size());
  // From 12 to 136 bytes in steps of 4: (136 - 12) / 4 + 1 = 32 lengths.
  EXPECT_EQ(chat_lengths.size(), 32U);
  EXPECT_EQ(*chat_lengths.begin(), 12U);
  EXPECT_EQ(*chat_lengths.rbegin(), 136U);
  EXPECT_TRUE(chat_lengths.contains(92) && chat_lengths.contains(96));
}

// A driver renames himself in qualifying: his connection's IS_CPR, then the players' list with
// the new name; at the /clear that ends the cycle he takes his own name again.
TEST_F(TodayResponderTest, ADriverRenamesHimselfInQualifying) {
  (void)responder.Receive(Isi(1), 0);
  const Connection driver = ConnectionOf(kRenamedPlayer);
  const CycleTimes& times = TimesOfCycle();
  std::vector<Datagram> renames;
  for (std::uint32_t ms = 20; ms <= times.cycle_ms; ms += 20) {
    (void)responder.Receive(Tiny(Tiny::NONE, 0), ms);
    for (Datagram& d : responder.Advance(ms)) {
      // Byte 3 is the connection's id; the IS_CPR of other connections are left out.
      if (static_cast<Type>(d[1]) == Type::CPR && d[3] == driver.id) renames.push_back(d);
    }
  }
  EXPECT_EQ(renames, (std::vector<Datagram>{EncodeCpr({driver.id, driver.user_name, kRenamedName}),
                                            EncodeCpr(driver)}));
  // This time lies before the last Advance: the answer follows the time passed in, not how far the
  // session has run.
  const auto players = responder.Receive(Tiny(Tiny::NPL, 3), times.qualifying_start_ms + 7000);
  EXPECT_EQ(wire::Text(players.at(kRenamedPlayer), layout::npl::kPName, layout::width::kName),
            kRenamedName);
}

// A 0.8 simulator says it uses InSim version 10, higher than the 9 asked for, and sends IS_REO,
// at the restarts and when asked, only to a program that asked for version 10, 52 bytes long.
TEST(TodayResponderVersion, ASimulatorOfVersionZeroEightSendsNoStartOrderBelowVersionTen) {
  // Opens with the given version and returns the length of every IS_REO, first the one asked for,
  // then those sent during a whole cycle.
  const auto start_orders = [](std::uint8_t version) {
    TodayResponder responder{Scenario::Race, {}, kScriptedDrivers, Simulator::V08B};
    Datagram isi = Isi(1);
    isi[layout::isi::kInsimVer] = version;
    const auto answer = responder.Receive(isi, 0);
    EXPECT_EQ(answer, (std::vector<Datagram>{EncodeVer(1, Simulator::V08B)}));
    // The version in IS_VER is the simulator's own, even when the program asked for 9.
    EXPECT_EQ(answer.at(0)[layout::ver::kInsimVer], 10);
    std::vector<std::size_t> lengths;
    for (const Datagram& d : responder.Receive(Tiny(Tiny::REO, 2), 100))
      lengths.push_back(d.size());
    for (std::uint32_t ms = 20; ms <= TimesOfCycle().cycle_ms; ms += 20) {
      (void)responder.Receive(Tiny(Tiny::NONE, 0), ms);
      for (const Datagram& d : responder.Advance(ms)) {
        if (static_cast<Type>(d[1]) == Type::REO) lengths.push_back(d.size());
      }
    }
    return lengths;
  };
  EXPECT_TRUE(start_orders(layout::kInsimVersion).empty());
  // One for the request and one at each of the two restarts. Each has 4 bytes of header and 48
  // places, against 40 places in the 44 bytes of version 9.
  EXPECT_EQ(start_orders(10), (std::vector<std::size_t>{52, 52, 52}));
}

TEST(TodayResponderGrid, AFullGridRacesWithTheViewedPlayerNearTheBack) {
  TodayResponder full{Scenario::All, {}, kMostPlayers};
  (void)full.Receive(Isi(1, kIsfLocal | layout::isi::kFlagNlp, 500), 0);
  const CycleTimes& times = TimesOfCycle(kMostPlayers);
  const std::uint32_t mid_race = 45000;
  EXPECT_EQ(full.Receive(Tiny(Tiny::NPL, 2), mid_race).size(), kMostPlayers);
  // The field's AI drivers are on the host's connection: the host and the five drivers'.
  EXPECT_EQ(full.Receive(Tiny(Tiny::NCN, 2), mid_race).size(), kScriptedDrivers + 1U);
  const Datagram ai = full.Receive(Tiny(Tiny::NPL, 2), mid_race).back();
  EXPECT_EQ(ai[layout::npl::kUcid], kHost.id);
  EXPECT_EQ(ai[layout::npl::kPType], layout::npl::kPTypeAi);
  const Datagram nlp = full.Receive(Tiny(Tiny::NLP, 2), mid_race).at(0);
  ASSERT_EQ(nlp[3], kMostPlayers);
  // After a header of 4 bytes each car takes 6, in the order of the player table and not of the
  // race; its id is at 4 and its position at 5 within the entry.
  const std::size_t viewed = 4 + 6 * kViewedPlayer;
  EXPECT_EQ(nlp[viewed + 4], kDrivers[kViewedPlayer].player_id);
  EXPECT_GT(nlp[viewed + 5], 40);  // its position

  // Qualifying's results: TTime the session time, BTime the best lap.
  const auto rows = full.Receive(Tiny(Tiny::RES, 3), times.second_restart_ms - 1);
  ASSERT_EQ(rows.size(), kMostPlayers);
  const auto results = ResultsAt(times.second_restart_ms - 1, kMostPlayers);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The script counts in hundredths of a second and the packet in milliseconds: 6512 becomes
    // 65120.
    EXPECT_EQ(wire::U32(rows[i], 64), results[i].session_time * 10);
    EXPECT_EQ(wire::U32(rows[i], 68), results[i].best_lap * 10);
    // The first out of the pits sets his best on his first lap; everyone else later.
    if (results[i].player_index != 0) {
      EXPECT_GT(results[i].session_time, results[i].best_lap);
    }
  }
}

TEST_F(TodayResponderTest, TheLeaverIsMissingFromThePlayersUntilHeJoins) {
  const CycleTimes& times = TimesOfCycle();
  Open(times.second_restart_ms - 1000);
  const auto players = [&](std::uint32_t ms) {
    return responder.Receive(Tiny(Tiny::NPL, 3), ms).size();
  };
  EXPECT_EQ(players(times.second_restart_ms - 100), kDrivers.size() - 1);
  EXPECT_EQ(PlayersInRaceAt(times.second_restart_ms - 100).size(), kDrivers.size() - 1);
  EXPECT_EQ(players(times.cycle_ms - 1), kDrivers.size());
  // Byte 12 of IS_STA is the number of players in the race, which must agree with the list.
  EXPECT_EQ(responder.Receive(Tiny(Tiny::SST, 3), times.second_restart_ms - 100).at(0)[12],
            kDrivers.size() - 1);
}

TEST(TodayResponderDrive, WithoutARaceOnlyTheStateAndTheKeepAlive) {
  TodayResponder drive_only{Scenario::Drive};
  (void)drive_only.Receive(Isi(1, kIsfLocal | layout::isi::kFlagNlp, 100), 1000);
  EXPECT_EQ(drive_only.Receive(Tiny(Tiny::SST, 2), 1000).at(0)[15], 0);  // no race
  EXPECT_TRUE(drive_only.Receive(Tiny(Tiny::NPL, 2), 1000).empty());
  // The keep-alive due at 31 s is the only datagram: without a race the node positions asked for
  // every 100 ms are not sent.
  EXPECT_EQ(Types(drive_only.Advance(31500)), std::vector<Type>{Type::TINY});
}

TEST(TodayResponderHeld, AHeldMomentSendsNoEventsOnlyThatMomentsPositions) {
  const std::uint32_t moment = TimesOfCycle().race_over_ms + 2000;
  // The script's clock is held at `moment`, while the session's own time still runs and paces the
  // packets.
  TodayResponder held{Scenario::All, ScriptClock{moment}};
  (void)held.Receive(Isi(1, kIsfLocal | layout::isi::kFlagNlp, 500), 0);
  std::vector<Datagram> sent;
  for (std::uint32_t ms = 10; ms <= 20000; ms += 10) {
    (void)held.Receive(Tiny(Tiny::NONE, 0), ms);
    for (Datagram& d : held.Advance(ms))
      sent.push_back(std::move(d));
  }
  // 20 s at 500 ms make 40 packets. The run ends before the first keep-alive at 30 s, so nothing
  // else is mixed in.
  ASSERT_EQ(sent.size(), 40U);
  for (const Datagram& d : sent)
    EXPECT_EQ(d, EncodeNlp(moment, 0));
  // The results are those of the held moment, although the request comes at 20 s.
  EXPECT_EQ(held.Receive(Tiny(Tiny::RES, 1), 20000).size(), kDrivers.size());
}

}  // namespace
}  // namespace tachlyn::standin::today
