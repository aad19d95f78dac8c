// Every datagram length from 0 to 200 bytes, for every packet id and for gauge records: each is
// read only as far as its buffer reaches (the sanitizer build checks every access), and the bytes
// a short datagram did not reach keep what the previous packet of that id left there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "headless/headless_core.h"
#include "support/datagrams.h"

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

}  // namespace
}  // namespace tachlyn
