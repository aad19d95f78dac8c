/*
 * Checks the conversion between packed times and hundredths, and how LAP, SP and NLP packets
 * update driver records. LAP and SP find their driver by position in the list, NLP by player id.
 * Lap times add up to a total, and each split's elapsed time is that total plus the split. The lap
 * number, which feeds the stage code, is set by NLP and here often by hand.
 */
#include "race/timing.h"

#include <gtest/gtest.h>

namespace tachlyn {
namespace {

// The casts are needed because braces do not allow narrowing an int variable to a byte.
constexpr PackedTime T(int m, int s, int h) {
  return {static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(h),
          0};
}

TEST(TimeArithmetic, ConvertsBetweenPackedTimeAndHundredths) {
  // 1 * 6000 + 2 * 100 + 3 = 6203.
  EXPECT_EQ(TimeToHundredths(T(1, 2, 3)), 6203);
  EXPECT_EQ(TimeToHundredths({1, 2, 3, 99}), 6203);  // byte 3 is no part of the time
  EXPECT_EQ(TimeToHundredths(T(0, 75, 150)), 7650);  // out-of-range bytes still count
  EXPECT_EQ(HundredthsToTime(6000), T(1, 0, 0));
  EXPECT_EQ(HundredthsToTime(5999), T(0, 59, 99));
  EXPECT_EQ(HundredthsToTime(std::int64_t{256} * 6000), T(0, 0, 0));  // the minutes wrap at 256
  // The last value, 255:59.99, is the largest that fits before the minutes wrap.
  for (const std::int64_t h : {0, 1, 99, 100, 6001, 255 * 6000 + 5999}) {
    EXPECT_EQ(TimeToHundredths(HundredthsToTime(h)), h);
  }
}

TEST(TimeArithmetic, MinTimeTreatsAZeroTimeAsNone) {
  EXPECT_EQ(MinTime(NoTime, T(1, 0, 0)), T(1, 0, 0));
  EXPECT_EQ(MinTime({0, 0, 0, 7}, T(1, 0, 0)), T(1, 0, 0));  // byte 3 does not make a time
  EXPECT_EQ(MinTime({1, 2, 3, 9}, NoTime), (PackedTime{1, 2, 3, 9}));  // taken whole
  EXPECT_EQ(MinTime(T(1, 2, 0), T(1, 1, 50)), T(1, 1, 50));
  EXPECT_EQ(MinTime(T(0, 58, 0), T(1, 1, 50)), T(0, 58, 0));
  // 75 seconds is 7500 hundredths, less than 9000, and comes back as 1:15.00.
  EXPECT_EQ(MinTime(T(0, 75, 0), T(1, 30, 0)), T(1, 15, 0));  // normalised by the conversion
}

class TimingTest : public ::testing::Test {
 protected:
  // Ann has id 7 at position 0 and Bob id 8 at position 1. Bob is viewed, so packets for Ann must
  // leave SplitStage alone.
  void SetUp() override {
    ASSERT_TRUE(race.drivers.NPL({NameOf("ann"), NameOf("Ann"), 7, 0, 0}).ok());
    ASSERT_TRUE(race.drivers.NPL({NameOf("bob"), NameOf("Bob"), 8, 1, 0}).ok());
    race.ViewedPlayer = 1;
  }
  DriverRecord& Ann() { return race.drivers.Drivers[0]; }

  RaceState race;
};

TEST_F(TimingTest, LapsKeepTheBestAndAddUpTheTotal) {
  LAP(race, {T(1, 0, 0), 0, 0});
  EXPECT_EQ(Ann().BestLap, T(1, 0, 0));
  LAP(race, {T(1, 1, 50), 0, 0});
  EXPECT_EQ(Ann().BestLap, T(1, 0, 0));
  EXPECT_EQ(Ann().LastLap, T(1, 1, 50));
  // 6000 + 6150; the slower second lap counts in the total though it is not the best.
  EXPECT_EQ(Ann().TotalTime, 12150);
  EXPECT_EQ(Ann().ElapsedLap, 12150);
  Ann().Lap = 2;
  SP(race, {1, T(0, 20, 0), 0, 0});
  EXPECT_EQ(Ann().ElapsedSp1, 14150);
  // The stage code is four times the lap, plus 0 to 2 for splits 1 to 3 or 3 for the finished lap:
  // 4 * 2 + 0 = 8 here and 4 * 2 + 3 = 11 after the lap below.
  EXPECT_EQ(Ann().StageCode, 8);
  LAP(race, {T(0, 59, 0), 0, 0});
  EXPECT_EQ(Ann().BestLap, T(0, 59, 0));
  EXPECT_EQ(Ann().StageCode, 11);
}

TEST_F(TimingTest, ALapWithoutATimeKeepsBestAndTotal) {
  LAP(race, {T(1, 0, 0), 0, 0});
  Ann().Lap = 1;
  LAP(race, {NoTime, 0, 0});
  EXPECT_EQ(Ann().LastLap, NoTime);
  EXPECT_EQ(Ann().BestLap, T(1, 0, 0));
  EXPECT_EQ(Ann().TotalTime, 6000);
  // The driver still passed the line, so the stage moves on to 4 * 1 + 3 while the times stand
  // still.
  EXPECT_EQ(Ann().StageCode, 7);
  EXPECT_EQ(Ann().ElapsedLap, 6000);
}

TEST_F(TimingTest, EachSplitHasItsOwnFields) {
  Ann().Lap = 3;
  Ann().TotalTime = 1000;
  for (std::uint8_t split = 1; split <= 3; ++split) {
    SP(race, {split, T(0, 10 * split, 0), 0, 0});
  }
  EXPECT_EQ(Ann().LastSp1, T(0, 10, 0));
  EXPECT_EQ(Ann().BestSp2, T(0, 20, 0));
  EXPECT_EQ(Ann().LastSp3, T(0, 30, 0));
  // Splits count from the start of the lap, so each is added to the total of 1000 and not to the
  // split before.
  EXPECT_EQ(Ann().ElapsedSp1, 2000);
  EXPECT_EQ(Ann().ElapsedSp2, 3000);
  EXPECT_EQ(Ann().ElapsedSp3, 4000);
  EXPECT_EQ(Ann().StageCode, 14);
  EXPECT_EQ(race.SplitStage, 0);  // Ann is not the viewed player
}

TEST_F(TimingTest, TheViewedPlayerSetsTheSplitStageLiveOrNot) {
  SP(race, {2, T(0, 30, 0), 1, 0});
  EXPECT_EQ(race.SplitStage, 2);
  LAP(race, {T(1, 0, 0), 1, 0});
  EXPECT_EQ(race.SplitStage, 0);
  race.ViewedPlayer = 5;  // no live entry
  // The packet's index only has to equal ViewedPlayer; no driver needs to be at that position.
  SP(race, {3, T(0, 30, 0), 5, 0});
  EXPECT_EQ(race.SplitStage, 3);
}

TEST_F(TimingTest, PacketsForAnIndexOutOfRangeChangeNoRecord) {
  const RaceState before = race;
  // 2 is the first position without a driver, since the fixture joins two.
  for (const std::uint8_t index : {2, 32, 255}) {
    LAP(race, {T(1, 0, 0), index, 0});
    SP(race, {1, T(0, 9, 0), index, 0});
  }
  for (std::size_t slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(race.drivers.Drivers[slot].StageCode, before.drivers.Drivers[slot].StageCode);
    EXPECT_EQ(race.drivers.Drivers[slot].TotalTime, before.drivers.Drivers[slot].TotalTime);
  }
}

TEST_F(TimingTest, NlpDecodesNodeAndLap) {
  NlpPacket p;
  p.NodeCount = 500;
  p.FinishNode = 100;
  p.EntryCount = 3;
  // The top three bits of the node word are the high part of the lap: 7 * 256 + 2 = 1794. The low
  // bits give node 5, which lies before the finish node 100, so the node count is added: 505.
  // Nodes thus keep rising from one finish to the next, and node 100 itself stays 100.
  p.Entries[0] = {static_cast<std::uint16_t>(5 | (7 << 13)), 2, 7};
  p.Entries[1] = {100, 3, 8};
  p.Entries[2] = {1, 1, 99};  // nobody has id 99
  NLP(race.drivers, p);
  EXPECT_EQ(Ann().Node, 505);
  EXPECT_EQ(Ann().Lap, 7 * 256 + 2);
  EXPECT_EQ(race.drivers.Drivers[1].Node, 100);
  EXPECT_EQ(race.drivers.Drivers[1].Lap, 3);
}

TEST_F(TimingTest, NlpReadsOnlyTheEntriesTheRecordHolds) {
  NlpPacket p;
  p.EntryCount = 255;
  p.Entries[27] = {40, 6, 8};
  NLP(race.drivers, p);
  EXPECT_EQ(race.drivers.Drivers[1].Lap, 6);
  // With a count of 0 the same entry is ignored, so Bob's lap stays at 6 instead of becoming 9.
  p.EntryCount = 0;
  p.Entries[27] = {41, 9, 8};
  NLP(race.drivers, p);
  EXPECT_EQ(race.drivers.Drivers[1].Lap, 6);
}

}  // namespace
}  // namespace tachlyn
