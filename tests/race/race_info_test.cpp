// Race packets through the whole program: the datagram frame, the race handlers and the ports.
#include <gtest/gtest.h>

#include <string>

#include "headless/headless_core.h"
#include "link/insim_packets.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
using testing::Value;

class RaceInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core.app.FormCreate();
    core.link.TakeSent();
    core.log.Take();
  }
  template <typename Packet>
  void Receive(const Packet& packet) {
    const auto bytes = packet.Encode();
    core.Datagram(bytes);
  }
  void Join(std::uint8_t index, std::string_view name) {
    Receive(NplPacket{NameOf(name), NameOf(name), static_cast<std::uint8_t>(50 + index), index, 0});
  }
  StaPacket Sta(std::string_view track, std::uint8_t weather = 0, std::uint8_t wind = 0) {
    StaPacket p;
    p.Track = TextField<6>::From(track);
    p.Weather = weather;
    p.Wind = wind;
    return p;
  }
  // A state packet in session that claims these numbers of players and results.
  StaPacket InSession(std::uint8_t players, std::uint8_t results) {
    StaPacket p = Sta("BL1");
    p.StateFlags = StaPacket::kInSession;
    p.PlayerTotal = players;
    p.ResultTotal = results;
    return p;
  }
  std::vector<Bytes> Sent() {
    std::vector<Bytes> bytes;
    for (const SentDatagram& d : core.link.TakeSent())
      bytes.push_back(d.bytes);
    return bytes;
  }
  [[nodiscard]] const std::string& TrackText() const { return core.app.context().state.TrackText; }

  HeadlessCore core;
};

TEST_F(RaceInfoTest, StartUpSetsUpTheGrid) {
  EXPECT_EQ(core.view.ColumnWidth(3), 48);
  EXPECT_EQ(core.view.Cell(5, 0), "TimeDiff");
}

TEST_F(RaceInfoTest, TrackText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"BL1R", "Blackwood GP Track reverse (BL1R)"},
      {"KY2", "Kyoto Natinal (KY2)"},
      {"KY", "Kyoto Oval (KY)"},
      {"AS7", "Aston North (AS7)"},
      {"ZZ1", "unknown track (ZZ1)"},
      {"", "unknown track ()"},
  };
  for (const auto& [code, text] : cases) {
    Receive(Sta(code));
    EXPECT_EQ(TrackText(), text) << code;
  }
}

TEST_F(RaceInfoTest, WeatherAndWind) {
  struct Case {
    std::string_view code;
    std::uint8_t weather;
    std::uint8_t wind;
    int language;
    std::string_view caption;
  };
  const Case cases[] = {
      {"AS3", 2, 0, 1, " , no wind"},
      {"FE2", 1, 2, 2, "abends, starker Wind"},
      {"SO4", 2, 1, 2, "Dämmerung bedeckt, wenig Wind"},
      {"BL2", 1, 1, 1, "cloudy, weak wind"},
      {"ZZ1", 2, 0, 1, "no weather?, no wind"},  // unknown family
      {"ZZ1", 0, 0, 2, "kein Wetter, kein Wind"},
      {"AU1", 3, 1, 1, "no weather?, weak wind"},  // weather out of range
      {"AU1", 200, 1, 2, "kein Wetter, wenig Wind"},
      {"KY1", 0, 3, 1, "bright clear, "},  // wind out of range
      {"KY1", 1, 255, 2, "Mittag bedeckt, "},
  };
  for (const Case& c : cases) {
    core.app.context().state.settings.Language = c.language;
    Receive(Sta(c.code, c.weather, c.wind));
    EXPECT_EQ(core.view.Caption(Label::lblWind), c.caption) << c.code << " " << int{c.weather};
  }
}

TEST_F(RaceInfoTest, StaInSessionRequestsPlayersAndResultsOnlyForAnEmptyTable) {
  const StaPacket sta = InSession(2, 1);
  Receive(sta);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Value("NPL", 0), Value("NPL", 1), Value("RES", 0)}));

  for (std::uint8_t i = 0; i < 3; ++i)
    Join(i, "p");
  Sent();
  Receive(sta);
  EXPECT_TRUE(Sent().empty());

  // Out of session the table is emptied, so the next state in session asks again.
  Receive(Sta("FE1"));
  EXPECT_EQ(TrackText(), "Fern Bay Club (FE1)");
  EXPECT_TRUE(Sent().empty());
  Receive(sta);
  EXPECT_EQ(Sent().size(), 3U);
}

TEST_F(RaceInfoTest, StaAsksForNoMorePlayersAndResultsThanTheTablesHold) {
  Receive(InSession(255, 255));
  std::vector<Bytes> expected;
  for (std::uint32_t i = 0; i < 32; ++i)
    expected.push_back(Value("NPL", i));
  for (std::uint32_t i = 0; i < 64; ++i)
    expected.push_back(Value("RES", i));
  EXPECT_EQ(Sent(), expected);
}

TEST_F(RaceInfoTest, StaTakesTheResultCountForTheQualifyingLayout) {
  Join(0, "ann");
  StaPacket sta = Sta("BL1");
  sta.StateFlags = StaPacket::kInSession;
  sta.RaceMode = 2;
  sta.ResultTotal = 1;
  Receive(sta);
  Receive(ResPacket{NameOf("ann"), NameOf("Ann"), 3, 50, {1, 2, 3, 0}, 0, 0});
  Receive(ResPacket{NameOf("bob"), NameOf("Bob"), 3, 51, {1, 3, 0, 0}, 1, 0});
  Receive(NlpPacket{});
  EXPECT_EQ(core.view.Cell(1, 1), "Ann");
  EXPECT_EQ(core.view.Cell(4, 1), "1:02.03");
  EXPECT_EQ(core.view.Cell(1, 2), "");  // row 1 is beyond ResultCount
  EXPECT_EQ(core.view.Cell(4, 0), "Qual Lap");
}

TEST_F(RaceInfoTest, VersionCaption) {
  Receive(VerPacket{TextField<8>::From("0.7F"), TextField<6>::From("S3")});
  EXPECT_EQ(core.view.Caption(Label::lblVersion), "LFS S3 0.7F");
  EXPECT_TRUE(Sent().empty());  // never acknowledged
}

TEST_F(RaceInfoTest, RestartClearsTheTablesAndRequestsTheStateBeforeTheAck) {
  Join(0, "ann");
  SplitPacket sp{2, {0, 30, 0, 0}, 0, 0};
  Receive(sp);
  Sent();
  Receive(RstPacket{9});
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Value("SST", 0), Value("ACK", 9)}));
  Receive(NlpPacket{});
  EXPECT_EQ(core.view.Cell(1, 1), "");  // nobody left
  // The viewed player's split stage went back to the lap with the restart.
  Join(0, "ann");
  Receive(NlpPacket{});
  EXPECT_EQ(core.view.Cell(3, 0), "Best Lap");
}

TEST_F(RaceInfoTest, NlpRedrawsTheStandings) {
  Join(0, "ann");
  Join(1, "^3Bob");
  NlpPacket nlp;
  nlp.NodeCount = 300;
  nlp.FinishNode = 10;
  nlp.EntryCount = 2;
  nlp.Entries[0] = {20, 1, 50};  // ann, lap 1, node 20
  nlp.Entries[1] = {30, 1, 51};  // Bob, lap 1, node 30: ahead
  Receive(nlp);
  EXPECT_EQ(core.view.Cell(1, 1), "Bob");
  EXPECT_EQ(core.view.Cell(2, 1), "1");
  EXPECT_EQ(core.view.Cell(1, 2), "ann");
  EXPECT_EQ(core.view.SelectedRow(), 2);  // ann, player 0, is viewed
}

TEST_F(RaceInfoTest, A33rdDriverIsReportedOnceWhileTheReportIsOpenAndTheProgramGoesOn) {
  for (std::uint8_t i = 0; i < 32; ++i)
    Join(i, "d");
  EXPECT_TRUE(core.log.Take().empty());
  Receive(NplPacket{NameOf("late"), NameOf("Late"), 99, 32, 4});
  EXPECT_EQ(core.log.Take(), (std::vector<std::string>{"message Fehler bei FahrerSlot suche!"}));
  EXPECT_FALSE(core.environment.terminated);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Value("ACK", 4)}));  // handled to the end

  // The box is still open: the drivers that keep coming add no box to it.
  for (int i = 0; i < 500; ++i)
    Receive(NplPacket{NameOf("late"), NameOf("Late"), 99, 32, 0});
  EXPECT_TRUE(core.log.Take().empty());
  // Once the user has closed it, the next one is reported again.
  core.dialogs.shown_errors.clear();
  Receive(NplPacket{NameOf("late"), NameOf("Late"), 99, 32, 0});
  EXPECT_EQ(core.log.Take(), (std::vector<std::string>{"message Fehler bei FahrerSlot suche!"}));

  // A place is freed: the next driver gets it, and the table works as before.
  Receive(PllPacket{31, 0});
  Receive(NplPacket{NameOf("late"), NameOf("Late"), 99, 31, 0});
  EXPECT_TRUE(core.log.Take().empty());
  NlpPacket nlp;
  nlp.EntryCount = 1;
  nlp.Entries[0] = {5, 9, 99};
  Receive(nlp);
  EXPECT_EQ(core.view.Cell(1, 1), "Late");
}

}  // namespace
}  // namespace tachlyn
