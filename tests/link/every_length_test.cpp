// Every datagram length from 0 to 200 bytes, for every packet id and for gauge records: each is
// read only as far as its buffer reaches (the sanitizer build checks every access), and the bytes
// a short datagram did not reach keep what the previous packet of that id left there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "headless/headless_core.h"
#include "link/today/insim9_packet.h"
#include "support/datagrams.h"
#include "support/today_datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;

// A datagram of `length` bytes starting with the id; its other bytes follow from `seed`.
Bytes Patterned(std::string_view id, std::size_t length, std::uint8_t seed) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
  for (std::size_t i = 0; i < 4 && i < length; ++i) {
    bytes[i] = i < id.size() ? static_cast<std::uint8_t>(id[i]) : 0;
  }
  return bytes;
}

TEST(EveryLength, ShortDatagramsKeepTheBytesTheyDidNotReach) {
  for (const sim::PacketInfo& info : sim::kPackets) {
    SCOPED_TRACE(std::string(info.id));
    HeadlessCore core;
    // What the buffer must hold: the model follows every datagram that matches the id.
    Bytes expected(info.read_size, 0);
    for (std::size_t length = 0; length <= 200; ++length) {
      const Bytes datagram = Patterned(info.id, length, static_cast<std::uint8_t>(length));
      core.Datagram(datagram);
      if (length >= info.id.size()) {
        std::copy_n(datagram.begin(), std::min(length, info.read_size), expected.begin());
      }
      const auto buffer = core.app.frame().Buffer(info.kind);
      ASSERT_EQ(Bytes(buffer.begin(), buffer.end()), expected) << "length " << length;
    }
  }
}

TEST(EveryLength, OnlyADatagramOfNinetyTwoBytesIsAGaugeRecord) {
  HeadlessCore core;
  // Every byte of a datagram is its length, so each length carries another, newer Time, and
  // none starts with an id. The record holds the 92-byte one (and four zero bytes) once it came.
  std::vector<std::uint8_t> expected(OutGaugeRecord{}.bytes.size(), 0);
  for (std::size_t length = 0; length <= 200; ++length) {
    core.Datagram(Bytes(length, static_cast<std::uint8_t>(length)));
    if (length == sim::kGaugeRecordSize) std::fill_n(expected.begin(), length, std::uint8_t{92});
    const auto& record = core.app.frame().Record().bytes;
    ASSERT_TRUE(std::ranges::equal(record, expected)) << "length " << length;
    EXPECT_EQ(core.app.frame().LastTime, length >= 92 ? 92 * 0x01010101U : 0U) << length;
  }
}

// Today's packets claim their length in their Size byte. For every type the program reads and
// every length, a datagram whose Size byte tells its length (and whose player count, for IS_NLP,
// fits it) is a packet exactly at the length of its type, and is read only that far.
TEST(EveryLength, TodaysPacketsAreTakenOnlyAtTheLengthOfTheirType) {
  namespace t = today;
  struct Type {
    std::uint8_t type;
    std::size_t length;  // 0: IS_NLP, whose length follows from its player count
    std::size_t other_length = 0;
  };
  const Type types[] = {
      {t::isp::kVer, t::length::kVer},
      {t::isp::kTiny, t::length::kTiny},
      {t::isp::kSmall, t::length::kSmall},
      {t::isp::kSta, t::length::kSta},
      {t::isp::kRst, t::length::kRst},
      {t::isp::kNcn, t::length::kNcn},
      {t::isp::kCnl, t::length::kCnl},
      {t::isp::kCpr, t::length::kCpr},
      {t::isp::kNpl, t::length::kNpl},
      {t::isp::kPlp, t::length::kPlp},
      {t::isp::kPll, t::length::kPll},
      {t::isp::kLap, t::length::kLap},
      {t::isp::kSpx, t::length::kSpx},
      {t::isp::kRes, t::length::kRes},
      {t::isp::kReo, t::length::kReo9, t::length::kReo10},
      {t::isp::kNlp, 0},
  };
  for (const Type& type : types) {
    SCOPED_TRACE(static_cast<int>(type.type));
    HeadlessCore core;
    core.app.context().state.settings.Protocol = InsimProtocol::Today;
    core.Click(MenuItem::StartconnectiontoLFS1);
    for (std::size_t length = 0; length <= 200; ++length) {
      Bytes datagram = Patterned("", length, static_cast<std::uint8_t>(length));
      if (length >= 4) {
        datagram[0] = static_cast<std::uint8_t>(length / 4);
        datagram[1] = type.type;
        datagram[3] = static_cast<std::uint8_t>(type.length == 0 ? (length - 4) / 6 : 1);
      }
      const bool node_packet_whole = length >= 4 && length <= t::nlp::LengthFor(48) &&
                                     t::nlp::LengthFor((length - 4) / 6) == length;
      const bool fixed_whole =
          length == type.length || (type.other_length != 0 && length == type.other_length);
      const bool whole = length % 4 == 0 && (type.length == 0 ? node_packet_whole : fixed_whole);
      EXPECT_EQ(t::ParsePacket(datagram).has_value(), whole) << "length " << length;
      core.Datagram(datagram, 61000);
    }
  }
}

}  // namespace
}  // namespace tachlyn
