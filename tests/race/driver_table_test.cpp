/*
 * Drives DriverTable directly with join, leave and reset packets, then reads its public fields to
 * see what each packet did. PlayerSlots maps a position to a slot number, with -1 where no driver
 * is; UsedSlots holds one bit per taken slot, and the driver's record is Drivers[slot]. A removal
 * shifts positions but not records, so position and slot agree in a fresh ThreeDrivers table and
 * can differ after a driver leaves. The final test is separate and checks how StripColourCodes
 * treats raw name bytes.
 */
#include "race/driver_table.h"

#include <gtest/gtest.h>

#include <string>

#include "race/race_state.h"

namespace tachlyn {
namespace {

// Takes the index before the id, while the packet's fields run id, then index. Both are bytes, so
// swapping them would still compile.
NplPacket Npl(std::uint8_t index, std::uint8_t id, std::string_view user,
              std::string_view player = "") {
  return {NameOf(user), NameOf(player.empty() ? user : player), id, index, 0};
}

std::vector<std::int32_t> Slots(const DriverTable& t, std::size_t count) {
  return {t.PlayerSlots.begin(), t.PlayerSlots.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Three drivers a, b, c at positions 0, 1, 2 in slots 0, 1, 2.
DriverTable ThreeDrivers() {
  DriverTable t;
  for (std::uint8_t i = 0; i < 3; ++i) {
    // EXPECT rather than ASSERT: the fatal form returns without a value, which a function
    // returning a table can't do.
    EXPECT_TRUE(t.NPL(Npl(i, static_cast<std::uint8_t>(10 + i), std::string(1, 'a' + i))).ok());
  }
  return t;
}

TEST(DriverTable, StartsEmpty) {
  const DriverTable t;
  EXPECT_EQ(t.PlayerCount, 0);
  EXPECT_EQ(t.UsedSlots, 0U);
  for (const std::int32_t entry : t.PlayerSlots)
    EXPECT_EQ(entry, -1);
}

TEST(DriverTable, NplFillsTheRecordAndTakesTheLowestFreeSlot) {
  DriverTable t = ThreeDrivers();
  DriverRecord& reused = t.Drivers[1];
  reused.ElapsedSp2 = 777;  // left over from an earlier driver of the slot
  // Frees slot 1 and moves c down to position 1, leaving {0, 2, -1}. The next join therefore names
  // position 2 and gets slot 1, which gives {0, 2, 1}.
  t.PLL({1, 0});
  EXPECT_TRUE(t.NPL(Npl(2, 42, "dora", "^1Do^7ra")).ok());
  EXPECT_EQ(Slots(t, 4), (std::vector<std::int32_t>{0, 2, 1, -1}));
  EXPECT_EQ(t.UsedSlots, 0b111U);
  EXPECT_EQ(t.PlayerCount, 3);
  EXPECT_EQ(reused.PlayerId, 42);
  EXPECT_EQ(NameText(reused.CleanName), "Dora");
  EXPECT_EQ(reused.UserName, NameOf("dora"));
  EXPECT_EQ(reused.BestLap, NoTime);
  EXPECT_EQ(reused.StageCode, 0);
  EXPECT_EQ(reused.ElapsedSp2, 777);  // kept until the new driver passes split 2
}

TEST(DriverTable, SecondNplForALivePlayerChangesNothing) {
  DriverTable t = ThreeDrivers();
  const DriverTable before = t;
  // Position 1 is still live, so the packet is ignored and still reports success, even with a new
  // id and names.
  EXPECT_TRUE(t.NPL(Npl(1, 99, "zed", "Zed")).ok());
  EXPECT_EQ(t.PlayerCount, 3);
  EXPECT_EQ(t.Drivers[1].PlayerId, before.Drivers[1].PlayerId);
  EXPECT_EQ(t.Drivers[1].UserName, before.Drivers[1].UserName);
}

TEST(DriverTable, NplForAnIndexOutOfRangeChangesNothing) {
  DriverTable t = ThreeDrivers();
  for (const std::uint8_t index : {32, 200, 255}) {
    EXPECT_TRUE(t.NPL(Npl(index, 5, "x")).ok());
  }
  EXPECT_EQ(t.PlayerCount, 3);
  EXPECT_EQ(t.UsedSlots, 0b111U);
}

TEST(DriverTable, A33rdDriverFailsAndLeavesTheTableAsItWas) {
  DriverTable t;
  for (std::uint8_t i = 0; i < 32; ++i)
    ASSERT_TRUE(t.NPL(Npl(i, i, "d")).ok());
  const auto slots = t.PlayerSlots;
  // These indexes are ignored with success while a slot is free; with all 32 taken, the failed
  // slot search is reported instead.
  for (const std::uint8_t index : {32, 255}) {
    const Status status = t.NPL(Npl(index, 99, "late"));
    EXPECT_EQ(status.error(), "Fehler bei FahrerSlot suche!");
  }
  EXPECT_EQ(t.PlayerSlots, slots);
  EXPECT_EQ(t.PlayerCount, 32);
  EXPECT_EQ(t.FindFreeSlot(), -1);
}

TEST(DriverTable, RemovalMovesTheEntriesAboveDown) {
  struct Case {
    const char* label;
    void (*leave)(DriverTable&);
    std::vector<std::int32_t> slots;
    // Bit n stands for slot n, not position n: 0b101 means slots 0 and 2 are taken.
    std::uint32_t used;
  };
  const Case cases[] = {
      {"PLL of the middle",
       [](DriverTable& t) {
         t.PLL({1, 0});
       },
       {0, 2, -1, -1},
       0b101},
      {"PLL of the last",
       [](DriverTable& t) {
         t.PLL({2, 0});
       },
       {0, 1, -1, -1},
       0b011},
      {"PLL of the first",
       [](DriverTable& t) {
         // Slots 1 and 2 now sit at positions 0 and 1, so from here a position can't be used as a
         // slot number.
         t.PLL({0, 0});
       },
       {1, 2, -1, -1},
       0b110},
      // The slot freed is the leaving driver's own, read before c moves into position 1.
      {"CNL of the middle",
       [](DriverTable& t) {
         t.CNL({NameOf("b"), 0});
       },
       {0, 2, -1, -1},
       0b101},
      {"PLL without a live entry",
       [](DriverTable& t) {
         t.PLL({5, 0});
       },
       {0, 1, 2, -1},
       0b111},
      {"PLL out of range",
       [](DriverTable& t) {
         t.PLL({40, 0});
       },
       {0, 1, 2, -1},
       0b111},
      {"CNL of an unknown name",
       [](DriverTable& t) {
         t.CNL({NameOf("q"), 0});
       },
       {0, 1, 2, -1},
       0b111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    DriverTable t = ThreeDrivers();
    // Marks b's record, slot 1, so that the cases in which b leaves can show it was reset.
    t.Drivers[1].Lap = 4;
    t.Drivers[1].Node = 300;
    c.leave(t);
    EXPECT_EQ(Slots(t, 4), c.slots);
    EXPECT_EQ(t.UsedSlots, c.used);
    EXPECT_EQ(t.PlayerCount, std::popcount(c.used));
    if ((c.used & 0b010) == 0) {
      EXPECT_EQ(t.Drivers[1].Lap, 0);
      EXPECT_EQ(t.Drivers[1].Node, 0);
    }
  }
}

TEST(DriverTable, PlpResetsTheRunButKeepsBestTimesAndNames) {
  DriverTable t = ThreeDrivers();
  DriverRecord& d = t.Drivers[2];
  d.Lap = 3;
  d.Node = 90;
  // Both times get the same value, so the checks below show that only LastLap is cleared.
  d.LastLap = d.BestLap = {1, 2, 3, 0};
  d.TotalTime = 500;
  d.StageCode = 15;
  d.ElapsedLap = 500;
  t.PLP({2, 0});
  EXPECT_EQ(t.PlayerCount, 3);
  EXPECT_EQ(d.Lap, 0);
  EXPECT_EQ(d.Node, 0);
  EXPECT_EQ(d.LastLap, NoTime);
  EXPECT_EQ(d.TotalTime, 0);
  EXPECT_EQ(d.StageCode, 0);
  EXPECT_EQ(d.BestLap, (PackedTime{1, 2, 3, 0}));
  EXPECT_EQ(d.ElapsedLap, 500);
  EXPECT_EQ(NameText(d.CleanName), "c");
}

TEST(DriverTable, BestTimesAreGoneAfterLeavingAndJoiningAgain) {
  DriverTable t = ThreeDrivers();
  t.Drivers[2].BestLap = {1, 0, 0, 0};
  t.PLL({2, 0});
  // Slot 2 is the lowest free one again, so this join reuses the record that held the old best
  // time.
  ASSERT_TRUE(t.NPL(Npl(2, 12, "c")).ok());
  EXPECT_EQ(t.Drivers[2].BestLap, NoTime);
}

TEST(DriverTable, SearchesTakeTheHighestMatchingLivePosition) {
  DriverTable t = ThreeDrivers();
  // Creates a duplicate id: positions 0 and 2 both match 10, and the search must answer 2.
  t.Drivers[2].PlayerId = 10;  // c shares a's id
  EXPECT_EQ(t.FindPositionById(10), 2);
  EXPECT_EQ(t.FindPositionById(11), 1);
  EXPECT_EQ(t.FindPositionById(99), -1);
  EXPECT_EQ(t.FindPositionByName(NameOf("a")), 0);
  // Equal up to the terminating zero, different after it: no match.
  RawName a_with_tail = NameOf("a");
  a_with_tail[20] = 'z';
  EXPECT_EQ(t.FindPositionByName(a_with_tail), -1);
  t.ClearDriverTable();
  EXPECT_EQ(t.FindPositionById(10), -1);
}

TEST(DriverTable, IndexesOfEveryRangeAreSafe) {
  DriverTable t = ThreeDrivers();
  // 3 and 31 are valid positions without a driver; -1, 32 and 255 lie outside the table.
  for (const int position : {-1, 3, 31, 32, 255}) {
    EXPECT_FALSE(t.IsLive(position)) << position;
    EXPECT_EQ(t.LiveDriver(position), nullptr);
  }
  // An entry other than -1 is not enough to be live; it must also be a valid slot number.
  t.PlayerSlots[3] = 40;  // not a slot number
  EXPECT_FALSE(t.IsLive(3));
}

RawName Raw(std::initializer_list<std::uint8_t> bytes) {
  // Zero-filled first, so a list shorter than the name leaves zeros behind it. The list must not
  // be longer than the name.
  RawName name{};
  std::copy(bytes.begin(), bytes.end(), name.begin());
  return name;
}

TEST(StripColourCodes, RemovesColourCodesAndKeepsTheEscapesTheDisplayReads) {
  struct Case {
    const char* label;
    RawName source;
    std::string expected;
  };
  // Only the first 23 bytes count, so the caret at index 22 has no following byte to form a code
  // with: it stays and the 'y' is dropped.
  RawName caret_at_22{};
  std::fill_n(caret_at_22.begin(), 22, 'x');
  caret_at_22[22] = '^';
  caret_at_22[23] = 'y';
  RawName full{};
  std::fill(full.begin(), full.end(), 'n');
  const Case cases[] = {
      {"two codes", NameOf("^1Anna^7Berta"), "AnnaBerta"},
      {"a special escape stays for the display", NameOf("^^x^vy"), "^^x^vy"},
      {"a page switch stays", NameOf("^1^CAb"), "^CAb"},
      {"caret as the 23rd byte", caret_at_22, std::string(22, 'x') + "^"},
      {"no zero byte keeps 23", full, std::string(23, 'n')},
      {"a zero byte ends the name", Raw({'a', 'b', '^', 0, 'c', 'd'}), "ab^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(NameText(StripColourCodes(c.source)), c.expected);
  }
}

}  // namespace
}  // namespace tachlyn
