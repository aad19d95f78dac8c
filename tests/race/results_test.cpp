/*
 * Checks RES, which files a driver's result at the index its packet gives, and ClearResults, which
 * empties the list. The tests feed hand-made packets into one ResultList and read the rows back,
 * mostly as a string of one-letter names. RES copies split times from the DriverTable, so a test
 * that expects splits joins the driver through NPL first. RES leaves ResultCount alone, so the
 * tests set it themselves.
 */
#include "race/results.h"

#include <gtest/gtest.h>

#include <string>

namespace tachlyn {
namespace {

// A RES for the driver named `user` (player id its first letter unless given).
ResPacket Res(std::string_view user, std::uint8_t index, PackedTime time = {1, 0, 0, 0},
              int id = -1) {
  // With the default -1 the id comes from the name: Res("a", 0) carries 97, the code of 'a', and
  // so matches a driver joined with the id 'a'.
  const auto player_id = static_cast<std::uint8_t>(id < 0 ? user[0] : id);
  return {NameOf(user), NameOf(user), 5, player_id, time, index, 0};
}

class ResultsTest : public ::testing::Test {
 protected:
  // Rows a, b, c with ResultCount 3.
  void ThreeRows() {
    for (const char* user : {"a", "b", "c"}) {
      RES(list, drivers, Res(user, static_cast<std::uint8_t>(user[0] - 'a')));
    }
    list.ResultCount = 3;
  }
  [[nodiscard]] std::string Names(int rows) const {
    std::string names;
    for (int k = 0; k < rows; ++k) {
      // An empty row adds a dash, so with one-letter names character k of the string stands for
      // row k.
      const auto name = NameText(list.Results[static_cast<std::size_t>(k)].UserName);
      names += name.empty() ? std::string("-") : std::string(name);
    }
    return names;
  }

  DriverTable drivers;
  ResultList list;
};

TEST_F(ResultsTest, RowsMoveSoThatEachDriverHasOneRow) {
  struct Case {
    const char* label;
    std::string_view user;
    std::uint8_t index;
    std::string expected;
  };
  // In the first case c leaves row 2 for row 1 and b drops into the place it left. In the second d
  // is new, so b and c both move down and row 3 fills.
  const Case cases[] = {
      {"a driver moves up", "c", 1, "acb-"},
      {"a new driver pushes the rows down", "d", 1, "adbc"},
      {"a driver keeps its place", "a", 0, "abc-"},
      {"into an empty row", "d", 5, "abc--d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    list = {};
    ThreeRows();
    RES(list, drivers, Res(c.user, c.index));
    EXPECT_EQ(Names(static_cast<int>(c.expected.size())), c.expected);
    EXPECT_EQ(list.ResultCount, 3);  // only STA and RST change it
  }
}

TEST_F(ResultsTest, RowTakesTheDriversLastSplitsAndThePacketsTime) {
  ASSERT_TRUE(drivers.NPL({NameOf("a"), NameOf("^1A"), 'a', 0, 0}).ok());
  drivers.Drivers[0].LastSp1 = {0, 20, 0, 0};
  drivers.Drivers[0].LastSp3 = {0, 50, 0, 0};
  ResPacket packet = Res("a", 0, {1, 10, 0, 0});
  packet.PlayerName = NameOf("^1A");
  RES(list, drivers, packet);
  const ResultRow& row = list.Results[0];
  EXPECT_EQ(NameText(row.CleanName), "A");
  EXPECT_EQ(row.Laps, 5);
  EXPECT_EQ(row.ResultSp1, (PackedTime{0, 20, 0, 0}));
  EXPECT_EQ(row.ResultSp2, NoTime);
  EXPECT_EQ(row.ResultSp3, (PackedTime{0, 50, 0, 0}));
  EXPECT_EQ(row.ResultTime, (PackedTime{1, 10, 0, 0}));
}

TEST_F(ResultsTest, RowOfADriverNotInTheTableKeepsNoStaleTimes) {
  ASSERT_TRUE(drivers.NPL({NameOf("a"), NameOf("A"), 'a', 0, 0}).ok());
  drivers.Drivers[0].LastSp1 = {0, 20, 0, 0};
  RES(list, drivers, Res("a", 0, {1, 10, 0, 0}));
  list.ResultCount = 1;
  // An unknown driver takes row 0; a's row moves down, and row 0 must not keep a's times.
  RES(list, drivers, Res("x", 0, {1, 5, 0, 0}));
  EXPECT_EQ(Names(2), "xa");
  EXPECT_EQ(list.Results[0].ResultTime, (PackedTime{1, 5, 0, 0}));
  EXPECT_EQ(list.Results[0].ResultSp1, NoTime);
  EXPECT_EQ(list.Results[1].ResultSp1, (PackedTime{0, 20, 0, 0}));
}

TEST_F(ResultsTest, IndexesAndCountsPastTheListStayInside) {
  ThreeRows();
  const ResultList before = list;
  // 64 is the first index past the last row, 63. Neither packet may write a row or shift one.
  RES(list, drivers, Res("z", 64));
  RES(list, drivers, Res("z", 255));
  EXPECT_EQ(Names(4), "abc-");
  EXPECT_EQ(list.Results[63].UserName, before.Results[63].UserName);

  // A count above the list: the search and the move stop at row 63, the last row falls off.
  list = {};
  // Names run from '0' to 'o' and ids from 0 to 63. They have to differ, because a driver who
  // already has a row is moved, not added.
  for (int k = 0; k < ResultList::kRows; ++k) {
    const auto index = static_cast<std::uint8_t>(k);
    RES(list, drivers, Res(std::string(1, static_cast<char>('0' + k)), index, {1, 0, 0, 0}, k));
  }
  list.ResultCount = 200;
  // Filing at 62 pushes the old row 62, named 'n' ('0' + 62), down to 63, and 'o' is lost.
  RES(list, drivers, Res("new", 62, {1, 0, 0, 0}, 200));
  EXPECT_EQ(NameText(list.Results[62].UserName), "new");
  EXPECT_EQ(NameText(list.Results[63].UserName), std::string(1, static_cast<char>('0' + 62)));
  EXPECT_EQ(list.CountedRows(), 64);
}

TEST_F(ResultsTest, ClearEmptiesNamesAndTimes) {
  ThreeRows();
  ClearResults(list);
  EXPECT_EQ(list.ResultCount, 0);
  for (const ResultRow& row : list.Results) {
    // The player id outlives the clearing, so emptiness cannot depend on it.
    EXPECT_TRUE(row.IsEmpty());
    EXPECT_EQ(row.ResultTime, NoTime);
  }
  EXPECT_EQ(list.Results[1].PlayerId, 'b');  // kept
  RES(list, drivers, Res("d", 2));
  EXPECT_EQ(Names(3), "--d");
}

}  // namespace
}  // namespace tachlyn
