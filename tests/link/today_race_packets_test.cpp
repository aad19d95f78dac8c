// Today's race packets decoded into their typed values: every field the race reads, at its offset,
// and the packets the race does not read decoded to nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/today/race_packets.h"
#include "support/today_datagrams.h"

namespace tachlyn::today {
namespace {

using testing::Bytes;
namespace t9 = testing::today9;

// Each row of the one table builds a datagram as bytes, passes it through ParsePacket and
// DecodeRacePacket, and compares the result with a value written out by hand. The t9 helpers lay
// down a whole packet, then WithByte, WithU32 and the wire functions put single fields at their
// offsets, so a field decoded from another place gives a different value. A row that must decode
// to nothing expects nullopt.
RawName Raw(std::string_view text) {
  RawName name{};
  std::copy(text.begin(), text.end(), name.begin());
  return name;
}

// A datagram that does not parse is reported as a failure here, not just returned as nullopt.
// Otherwise the rows that expect nullopt would also pass on bytes that never reached
// DecodeRacePacket.
std::optional<RacePacket> Decoded(const Bytes& bytes) {
  const auto packet = ParsePacket(bytes);
  if (!packet) {
    ADD_FAILURE() << "not a packet";
    return std::nullopt;
  }
  return DecodeRacePacket(*packet);
}

// The bytes are taken by value and handed back, so the caller's packet stays as it was and calls
// can be nested to set several fields in one expression.
Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  bytes[offset] = value;
  return bytes;
}

Bytes WithU32(Bytes bytes, std::size_t offset, std::uint32_t value) {
  wire::PutU32(bytes, offset, value);
  return bytes;
}

TEST(TodayRacePackets, EachFieldIsReadAtItsOffset) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<RacePacket> expected;
  };
  Bytes res = WithU32(t9::Res(12, "bert", "^1Bert", 190000, 3, 4), res::kBTime, 62500);
  Bytes toc = WithByte(WithByte(t9::Packet(isp::kToc, length::kToc, 22), toc::kOldUcid, 2),
                       toc::kNewUcid, 3);
  Bytes cpr = t9::Packet(isp::kCpr, length::kCpr, 5);
  wire::PutText(cpr, cpr::kPName, 24, "New Name");
  Bytes rst = WithByte(t9::Rst(600, 20), rst::kRaceLaps, 195);
  for (const auto& [offset, node] :
       {std::pair{rst::kSplit1, 150}, {rst::kSplit2, 300}, {rst::kSplit3, 450}}) {
    wire::PutU16(rst, offset, static_cast<std::uint16_t>(node));
  }
  const Bytes lap =
      WithByte(WithByte(t9::Lap(11, 62500, 3, 190300), lap::kNumStops, 1), lap::kFuel200, 124);
  const std::vector<t9::McCar> cars = {{15, 3, 11, 2, 1.5, -2.0}, {299, 2, 12, 1, -1.0, 5.0}};
  Bytes mci = t9::Mci(cars);
  // The second car starts one entry size after the first. Setting Z and speed only there shows
  // that the decoder steps by the right entry size and does not mix up the two cars.
  const std::size_t second = mci::kEntries + mci::kEntrySize;
  wire::PutU32(mci, second + mci::kZ, 7);
  // The speed is two bytes with the low one first, so 0x40 in the second byte is 0x40 * 256 =
  // 16384, while the low byte stays 0.
  mci[second + mci::kSpeed + 1] = 0x40;  // 16384: 50 m/s
  const std::vector<Case> cases = {
      {"a 0.8 simulator's IS_VER says InSimVer 10",
       WithByte(t9::Ver("0.8B", "S3"), ver::kInsimVer, 10),
       Ver{TextField<8>::From("0.8B"), TextField<6>::From("S3"), 10}},
      {"IS_LAP: lap time, elapsed time, laps done", t9::Lap(11, 62500, 3, 190300),
       Lap{11, 62500, 190300, 3}},
      {"IS_SPX: split time, elapsed time, split", t9::Spx(12, 2, 31200, 158900),
       Spx{12, 31200, 158900, 2}},
      {"IS_NLP: node, lap, PLID and position of each",
       t9::Nlp({{15, 0x101, 11, 2}, {10, 2, 12, 1}}),
       [] {
         Nlp nlp;
         nlp.NumP = 2;
         nlp.Info[0] = {15, 0x101, 11, 2};
         nlp.Info[1] = {10, 2, 12, 1};
         return nlp;
       }()},
      {"IS_RES: PLID, names, total and best time, laps, place", res,
       Res{12, Raw("bert"), Raw("^1Bert"), 190000, 62500, 3, 4}},
      {"IS_TOC: PLID and both connections", toc, Toc{22, 2, 3}},
      {"IS_CPR: UCID and the new name", cpr, Cpr{5, Raw("New Name")}},
      {"IS_NPL: PLID, UCID, type, name", WithByte(t9::Npl(7, 0, "AI 1"), npl::kPType, 0x02),
       Npl{7, 0, 0x02, Raw("AI 1")}},
      {"IS_RST of a request", t9::Rst(600, 20, 1), Rst{true, 600, 20}},
      {"IS_RST: laps or hours, and the split nodes", rst,
       Rst{false, 600, 20, 195, {150, 300, 450}}},
      {"IS_LAP: pit stops and fuel", lap, Lap{11, 62500, 190300, 3, 1, 124}},
      {"IS_MCI: node, lap, PLID, position and the map's X, Y, Z and speed", mci,
       [] {
         Mci m;
         m.NumC = 2;
         // Positions are whole numbers with 65536 to the unit: 1.5 becomes 98304, which is
         // 0x18000, and -2.0 becomes -0x20000.
         m.Info[0] = {15, 3, 11, 2, 0x18000, -0x20000, 0, 0};
         m.Info[1] = {299, 2, 12, 1, -65536, 5 * 65536, 7, 16384};
         return m;
       }()},
      {"IS_PLA: the car entered the pit lane",
       WithByte(t9::Packet(isp::kPla, length::kPla, 9), pla::kFact, pla::kEnter),
       Pla{9, pla::kEnter}},
      {"IS_CRS", t9::Packet(isp::kCrs, length::kCrs, 9), Crs{9}},
      {"TINY_CLR", t9::Tiny(tiny::kClr), Clr{}},
      {"another TINY is no race packet", t9::Tiny(tiny::kReply), std::nullopt},
      {"IS_REO is not read", t9::Packet(isp::kReo, length::kReo9, 2), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Decoded(c.bytes), c.expected) << c.what;
}

}  // namespace
}  // namespace tachlyn::today
