// Today's protocol through the headless driver: the setting read from Tachlyn.ini, finding out
// the protocol both ways, every packet of today once, and the near misses between today's
// packets and gauge records on the listener's ports.
#include <gtest/gtest.h>

#include <sstream>

#include "app/temp_folder.h"
#include "headless/script.h"
#include "link/insim_packets.h"
#include "support/today_datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
namespace t9 = testing::today9;
namespace t = today;

// A datagram from the simulator's InSim port to the listener.
std::string FromSimulator(std::span<const std::uint8_t> bytes) {
  return "udp to 61001 from 61000 " + HexOf(bytes) + "\n";
}

// The dumps of a script, one a line.
std::vector<std::string> Dumps(const std::string& script, HeadlessCore& core) {
  std::istringstream in(script);
  std::ostringstream out;
  EXPECT_EQ(RunScript(in, core, out).error(), "");
  std::vector<std::string> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    dumps.push_back(line);
  return dumps;
}

bool Has(const std::string& dump, std::string_view text) {
  return dump.find(text) != std::string::npos;
}

// The old simulator's answer: "VER" and its texts.
Bytes OldVersion() {
  const auto ver = VerPacket{TextField<8>::From("0.6B"), TextField<6>::From("S2")}.Encode();
  return {ver.begin(), ver.end()};
}

constexpr std::string_view kTodayIsi = R"({"port":61000,"hex":"0b010100)";
constexpr std::string_view kOldIsi = R"({"port":61000,"hex":"49534900)";

TEST(TodayScript, ForcedInTheSettingsFileEveryPacketOfTodayDrivesTheStrip) {
  testing::TempFolder folder;
  folder.Write("Tachlyn.ini",
               "[LFS]\nInSim protocol=Today\nLoad LFS at start=0\n[Language]\nLanguage=1\n");
  HeadlessCore core;
  core.environment.folder = folder.Folder();
  // Bert's connection renames its player.
  Bytes cpr = t9::Packet(t::isp::kCpr, t::length::kCpr, 2);
  wire::PutText(cpr, t::cpr::kPName, 24, "^3Bert B");
  Bytes reo = t9::Packet(t::isp::kReo, t::length::kReo9, 2);
  reo[t::reo::kPlids] = 12;
  reo[t::reo::kPlids + 1] = 11;
  const std::string script =
      "start\nclick StartconnectiontoLFS1\ndump\n" + FromSimulator(t9::Ver("0.7F", "S3")) +
      FromSimulator(t9::Ncn(1, "anna")) + FromSimulator(t9::Ncn(2, "bert")) +
      FromSimulator(t9::Rst(600, 20, t::kRequestId)) +
      FromSimulator(
          t9::Sta({.view_plid = 12, .players = 2, .track = "BL1", .weather = 1, .wind = 1})) +
      FromSimulator(t9::Npl(11, 1, "Anna")) + FromSimulator(t9::Npl(12, 2, "^1Bert")) +
      FromSimulator(cpr) + FromSimulator(reo) + FromSimulator(t9::Spx(12, 1, 31200)) +
      FromSimulator(t9::Lap(12, 62500, 1)) +
      FromSimulator(t9::Nlp({{100, 2, 11, 1}, {90, 2, 12, 2}})) + "dump\n" +
      FromSimulator(t9::Res(11, "anna", "Anna", 190000, 3, 0)) +
      FromSimulator(t9::Packet(t::isp::kPlp, t::length::kPlp, 12)) +
      FromSimulator(t9::Tiny(t::tiny::kNone)) +
      FromSimulator(t9::Packet(t::isp::kCnl, t::length::kCnl, 1)) +
      FromSimulator(t9::Nlp({{95, 1, 12, 1}})) + "dump\n" +
      FromSimulator(t9::Packet(t::isp::kPll, t::length::kPll, 12)) + FromSimulator(t9::Nlp({})) +
      "dump\n";
  const auto dumps = Dumps(script, core);
  ASSERT_EQ(dumps.size(), 4U);
  EXPECT_TRUE(Has(dumps[0], kTodayIsi)) << dumps[0];
  EXPECT_FALSE(Has(dumps[0], kOldIsi));
  EXPECT_TRUE(Has(dumps[0], "\"from\":49152"));

  EXPECT_TRUE(Has(dumps[1], "\"lblVersion\":{\"caption\":\"LFS S3 0.7F\"")) << dumps[1];
  EXPECT_TRUE(Has(dumps[1], "\"lblWind\":{\"caption\":\"cloudy, weak wind\"")) << dumps[1];
  EXPECT_TRUE(Has(dumps[1], "\"Anna\"")) << dumps[1];
  EXPECT_TRUE(Has(dumps[1], "\"Bert B\"")) << dumps[1];
  EXPECT_TRUE(Has(dumps[1], "\"1:02.50\"")) << dumps[1];
  // An empty table asked for every player and result; the state was asked for by the opening.
  EXPECT_TRUE(Has(dumps[1], HexOf(t::EncodeTiny(t::tiny::kNpl)))) << dumps[1];

  // The keep-alive answered; Anna's connection left and took her out of the standings.
  EXPECT_TRUE(Has(dumps[2], "\"hex\":\"" + HexOf(t::EncodeTiny(t::tiny::kNone, 0)) + "\""));
  EXPECT_FALSE(Has(dumps[2], "\"Anna\"")) << dumps[2];
  EXPECT_TRUE(Has(dumps[2], "\"Bert B\"")) << dumps[2];
  EXPECT_FALSE(Has(dumps[3], "\"Bert B\"")) << dumps[3];
}

TEST(TodayScript, FindingOutTheProtocolBothWays) {
  struct Case {
    const char* simulator;
    std::string answer;  // after the second opening for today's simulator
    std::string_view version;
  };
  const Case cases[] = {
      {"old", FromSimulator(OldVersion()), "LFS S2 0.6B"},
      {"today", "tick tmProtokoll\ndump\n" + FromSimulator(t9::Ver("0.7F", "S3")), "LFS S3 0.7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.simulator);
    HeadlessCore core;
    const auto dumps =
        Dumps("click StartconnectiontoLFS1\ndump\n" + c.answer + "tick tmProtokoll\ndump\n", core);
    EXPECT_TRUE(Has(dumps.front(), kOldIsi));
    EXPECT_FALSE(Has(dumps.front(), kTodayIsi));
    const bool today = std::string_view(c.simulator) == "today";
    EXPECT_EQ(Has(dumps[1], kTodayIsi), today) << dumps[1];
    // Settled: the timer stopped and nothing else goes out.
    EXPECT_TRUE(Has(dumps.back(), "\"tmProtokoll\":{\"interval\":500,\"enabled\":false}"))
        << dumps.back();
    EXPECT_TRUE(Has(dumps.back(), "\"sent\":[]")) << dumps.back();
    EXPECT_EQ(core.app.connection().Protocol(), today ? WireProtocol::Today : WireProtocol::Old);
    EXPECT_TRUE(Has(dumps.back(), "\"lblVersion\":{\"caption\":\"" + std::string(c.version)));
  }
}

TEST(TodayScript, NearMissesOnTheListenersPorts) {
  // A record with an ID whose first bytes spell an IS_NLP of 15 players (a time past 70 hours).
  Bytes record = t9::Gauge({.time = 0x0F002518, .flags = t::og::kKm, .speed = 30}, 0, true);
  HeadlessCore core;
  core.app.context().state.settings.Protocol = InsimProtocol::Today;
  const auto dumps = Dumps("click StartconnectiontoLFS1\n" + FromSimulator(record) + "dump\n" +
                               "udp to 61002 from 50123 " + HexOf(record) + "\ndump\n" +
                               "udp to 61001 from 50123 " + HexOf(record) + "\ndump\n",
                           core);
  ASSERT_EQ(dumps.size(), 3U);
  EXPECT_FALSE(Has(dumps[0], "\"lblSpeedFG\":{\"caption\":\"108\"")) << "an IS_NLP from 61000";
  EXPECT_FALSE(Has(dumps[1], "\"lblSpeedFG\":{\"caption\":\"108\"")) << "nobody listens on 61002";
  EXPECT_TRUE(Has(dumps[2], "\"lblSpeedFG\":{\"caption\":\"108\"")) << dumps[2];
}

}  // namespace
}  // namespace tachlyn
