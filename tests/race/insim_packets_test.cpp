/*
 * Pins the byte layout of the packets against bytes written out by hand. Each layout test builds
 * the expected datagram with HandWritten and passes it with the matching value to ExpectRoundTrip,
 * which checks decoding and encoding separately, so an offset wrong in both directions can't
 * cancel itself out. Numbers of two bytes have their low byte first. The other tests cover short
 * datagrams and a count larger than the packet can hold.
 */
#include "link/insim_packets.h"

#include <gtest/gtest.h>

#include <vector>

namespace tachlyn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet of `size` zero bytes with `id` in front and the given bytes placed at their offsets.
Bytes HandWritten(std::string_view id, std::size_t size,
                  std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  // Offsets count from the start of the packet, with the id at 0. They must be below size, as
  // operator[] doesn't check. Bytes not listed stay zero, so a round trip also proves that Encode
  // writes nothing into the gaps.
  Bytes out(size, 0);
  std::copy(id.begin(), id.end(), out.begin());
  for (const auto& [offset, value] : bytes)
    out[offset] = value;
  return out;
}

template <std::size_t N>
Bytes AsBytes(const std::array<std::uint8_t, N>& packet) {
  return {packet.begin(), packet.end()};
}

// Decoding the hand-written bytes gives the expected value, and encoding it gives the bytes back.
template <typename Packet>
void ExpectRoundTrip(const Bytes& wire, const Packet& expected) {
  const Packet decoded = Packet::Decode(wire);
  EXPECT_TRUE(decoded == expected);
  // Encoding starts from the expected value and not from the decoded one, so a mistake in Decode
  // doesn't show up here a second time.
  EXPECT_EQ(AsBytes(expected.Encode()), wire);
}

TEST(InsimPackets, NlpEntriesAndCounts) {
  NlpPacket p;
  p.NodeCount = 0x01F4;
  p.FinishNode = 0x0064;
  p.EntryCount = 2;
  // An entry takes four bytes, so entry i begins at 12 + 4 * i: the node in two bytes, the lap,
  // then the player id. Entry 1 starts at 16, and 28 entries end at 12 + 112 = 124, the size of
  // the packet.
  p.Entries[0] = {0xE005, 2, 9};
  p.Entries[1] = {0x0064, 3, 4};
  ExpectRoundTrip(HandWritten("NLP", 124,
                              {{4, 0xF4},
                               {5, 0x01},
                               {6, 0x64},
                               {8, 2},
                               {12, 0x05},
                               {13, 0xE0},
                               {14, 2},
                               {15, 9},
                               {16, 0x64},
                               {18, 3},
                               {19, 4}}),
                  p);
  EXPECT_EQ(p.UsedEntries().size(), 2U);
}

TEST(InsimPackets, NlpEntryCountAboveTheRecordUsesOnlyTheEntriesRead) {
  NlpPacket p;
  p.EntryCount = 200;
  // Index 27 is the last entry, so finding its player id at the back proves that the used entries
  // reach exactly to the end.
  p.Entries[27] = {1, 1, 27};
  const NlpPacket decoded = NlpPacket::Decode(AsBytes(p.Encode()));
  // The count is kept as it was received. Only UsedEntries() limits it, so loops over the entries
  // should go through that and not through EntryCount.
  EXPECT_EQ(decoded.EntryCount, 200);
  ASSERT_EQ(decoded.UsedEntries().size(), NlpPacket::kMaxEntries);
  EXPECT_EQ(decoded.UsedEntries().back().PlayerId, 27);
}

TEST(InsimPackets, VerTextsStopAtTheFirstZeroOrFillTheField) {
  // "0.7F" leaves four of its eight bytes zero and ends at the first of them. "S3PROD" fills all
  // six bytes from 12 to 17 and has no terminating zero, so its end comes from the field width.
  VerPacket p{TextField<8>::From("0.7F"), TextField<6>::From("S3PROD")};
  ExpectRoundTrip(HandWritten("VER", 28,
                              {{4, '0'},
                               {5, '.'},
                               {6, '7'},
                               {7, 'F'},
                               {12, 'S'},
                               {13, '3'},
                               {14, 'P'},
                               {15, 'R'},
                               {16, 'O'},
                               {17, 'D'}}),
                  p);
  EXPECT_EQ(p.Version.Text(), "0.7F");
  EXPECT_EQ(p.Product.Text(), "S3PROD");
}

TEST(InsimPackets, VerFromAShortDatagramEqualsTheFullOne) {
  const auto full = VerPacket{TextField<8>::From("0.7F"), TextField<6>::From("S3")}.Encode();
  // The fields end at byte 17, so the first 20 bytes hold both texts completely and the cut
  // removes only zeros.
  const VerPacket shortened = VerPacket::Decode(std::span(full).first(20));
  EXPECT_EQ(shortened.Version.Text(), "0.7F");
  EXPECT_EQ(shortened.Product.Text(), "S3");
}

TEST(InsimPackets, Sta) {
  StaPacket p;
  p.StateFlags = 0x0101;
  p.ViewedPlayer = 3;
  p.PlayerTotal = 5;
  p.ResultTotal = 4;
  p.RaceMode = 2;
  // The track field covers bytes 20 to 25. The four letters leave 24 and 25 zero, and weather and
  // wind follow directly at 26 and 27.
  p.Track = TextField<6>::From("BL1R");
  p.Weather = 1;
  p.Wind = 2;
  ExpectRoundTrip(HandWritten("STA", 28,
                              {{8, 0x01},
                               {9, 0x01},
                               {11, 3},
                               {12, 5},
                               {14, 4},
                               {15, 2},
                               {20, 'B'},
                               {21, 'L'},
                               {22, '1'},
                               {23, 'R'},
                               {26, 1},
                               {27, 2}}),
                  p);
  EXPECT_TRUE(p.InSession());
}

TEST(InsimPackets, Rst) {
  ExpectRoundTrip(HandWritten("RST", 18, {{16, 0x34}, {17, 0x12}}), RstPacket{0x1234});
}

TEST(InsimPackets, CnlUserNameIsRawOverAll24Bytes) {
  RawName name = NameOf("ann");
  // The name starts at offset 4, so its last byte, index 23, is byte 27 of the packet.
  name[23] = 'x';  // after the terminating zero, still part of the name
  ExpectRoundTrip(HandWritten("CNL", 56, {{4, 'a'}, {5, 'n'}, {6, 'n'}, {27, 'x'}, {54, 7}}),
                  CnlPacket{name, 7});
}

TEST(InsimPackets, Npl) {
  // The two names of 24 bytes lie back to back at 4 and 28. The value 0x0203 has different bytes,
  // 3 at 98 and 2 at 99, so a swapped order would be noticed.
  NplPacket p{NameOf("bo"), NameOf("^1Bo"), 42, 6, 0x0203};
  ExpectRoundTrip(HandWritten("NPL", 100,
                              {{4, 'b'},
                               {5, 'o'},
                               {28, '^'},
                               {29, '1'},
                               {30, 'B'},
                               {31, 'o'},
                               {95, 42},
                               {96, 6},
                               {98, 3},
                               {99, 2}}),
                  p);
}

TEST(InsimPackets, PlpAndPllDifferOnlyInTheirId) {
  // The three letters in front are all that tells the two apart on the wire, but they are separate
  // types, so a handler can't take one for the other.
  ExpectRoundTrip(HandWritten("PLP", 60, {{56, 4}, {58, 9}}), PlpPacket{4, 9});
  ExpectRoundTrip(HandWritten("PLL", 60, {{56, 4}, {58, 9}}), PllPacket{4, 9});
}

TEST(InsimPackets, Lap) {
  // The four bytes of the time are all different, which fixes their order at 84 to 87 and not only
  // their place.
  LapPacket p{{1, 2, 3, 4}, 7, 0x0506};
  ExpectRoundTrip(
      HandWritten("LAP", 92, {{84, 1}, {85, 2}, {86, 3}, {87, 4}, {88, 7}, {90, 6}, {91, 5}}), p);
}

TEST(InsimPackets, SplitNumberComesFromTheId) {
  for (std::uint8_t split = 1; split <= 3; ++split) {
    SCOPED_TRACE(split);
    // The split number has no byte of its own: for split 2 the id is "SP2", and Decode has to get
    // the 2 from that digit. The view below takes three characters and leaves out the closing
    // zero.
    const char id[] = {'S', 'P', static_cast<char>('0' + split), 0};
    SplitPacket p{split, {0, 20, 50, 0}, 2, 7};
    // The time begins at offset 4. Its first and last bytes are zero, so only 20 at 5 and 50 at 6
    // are listed.
    ExpectRoundTrip(HandWritten(std::string_view(id, 3), 12, {{5, 20}, {6, 50}, {8, 2}, {10, 7}}),
                    p);
  }
}

TEST(InsimPackets, Res) {
  ResPacket p{NameOf("cy"), NameOf("^3Cy"), 0x0102, 17, {1, 5, 9, 0}, 3, 0x0A0B};
  ExpectRoundTrip(HandWritten("RES", 108,
                              {{4, 'c'},
                               {5, 'y'},
                               {28, '^'},
                               {29, '3'},
                               {30, 'C'},
                               {31, 'y'},
                               {88, 2},
                               {89, 1},
                               {95, 17},
                               {100, 1},
                               {101, 5},
                               {102, 9},
                               {104, 3},
                               {106, 0x0B},
                               {107, 0x0A}}),
                  p);
}

TEST(InsimPackets, EveryTruncatedLengthDecodesAsZeroFilled) {
  const auto full = ResPacket{NameOf("cy"), NameOf("Cy"), 9, 17, {1, 5, 9, 0}, 3, 11}.Encode();
  // The range includes both ends, from an empty datagram to the full one. Some cuts go through a
  // number: at length 107 the low byte of the last field, 11 at offset 106, is still there and its
  // high byte counts as zero.
  for (std::size_t length = 0; length <= full.size(); ++length) {
    // The cut is a vector of its own with exactly this length, so the missing bytes are not in it
    // and can only come out as zero if Decode fills them in.
    Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    Bytes padded = cut;
    padded.resize(full.size(), 0);
    EXPECT_TRUE(ResPacket::Decode(cut) == ResPacket::Decode(padded)) << length;
  }
}

}  // namespace
}  // namespace tachlyn
