/*
 * Checks what RedrawStandings writes into the grid, in the race layout and in the qualifying
 * layout. The tests fill a RaceState by hand, redraw into a RecordingView and compare whole
 * columns or single cells. Race rows come from the driver table, sorted by progress, while
 * qualifying rows come from the result list in its own order. Both layouts show a window of five
 * rows around the viewed player and give time differences relative to that player. Redrawing works
 * on whatever the view already holds, so tests that check the selection reset it first.
 */
#include "race/standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/recording_view.h"
#include "race/timing.h"

namespace tachlyn {
namespace {

using Column = std::vector<std::string>;
// Stands in a time cell of a filled row that has no time. Cells of unused rows hold an empty
// string instead, and the tests tell the two apart.
constexpr std::string_view kPlaceholder = "          ";

class StandingsTest : public ::testing::Test {
 protected:
  // A driver at the next position, player id 100 + position.
  DriverRecord& Add(std::string_view name, int stage_code, std::uint16_t node = 0) {
    // The count before joining is the next free position, so successive calls give positions 0, 1,
    // 2 and ids 100, 101, 102.
    const auto index = static_cast<std::uint8_t>(race.drivers.PlayerCount);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(
        race.drivers
            .NPL({NameOf(name), NameOf(name), static_cast<std::uint8_t>(100 + index), index, 0})
            .ok());
    DriverRecord& d = *race.drivers.LiveDriver(index);
    d.StageCode = stage_code;
    d.Node = node;
    return d;
  }
  // `count` drivers in place order: position i is in place i + 1.
  void Field(int count) {
    // Stage codes fall from 400, so each driver is behind the one added before.
    for (int i = 0; i < count; ++i)
      Add("d" + std::to_string(i + 1), 400 - i);
  }
  // Starts at row 1 because row 0 holds the headings; element 0 of the result is grid row 1.
  [[nodiscard]] Column ColumnOf(int column) const {
    Column cells;
    for (int row = 1; row <= 5; ++row)
      cells.push_back(view.Cell(column, row));
    return cells;
  }
  void Redraw() { RedrawStandings(view, race); }

  PlatformLog log;
  RecordingView view{log};
  RaceState race;
};

TEST_F(StandingsTest, StartUpSetsWidthsAndFixedHeadings) {
  SetUpStandingsGrid(view);
  const int widths[] = {16, 64, 24, 48, 48, 64};
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(view.ColumnWidth(c), widths[c]);
  EXPECT_EQ(view.Cell(1, 0), "Name");
  EXPECT_EQ(view.Cell(2, 0), "Lap");
  EXPECT_EQ(view.Cell(5, 0), "TimeDiff");
  EXPECT_EQ(view.Cell(0, 0), "");
}

TEST_F(StandingsTest, WindowOfShownPlaces) {
  struct Case {
    const char* label;
    int drivers;
    int viewed_place;
    Column places;
    int selected;
  };
  // Up to the 4th place the window is simply places 1 to 5. From the 5th on, row 2 becomes a gap
  // and the viewed driver stays in row 4 with one neighbour on each side: for the 7th that is 1,
  // gap, 6, 7, 8. A missing neighbour leaves row 5 blank.
  const Case cases[] = {
      {"7th of 10: leader, gap, 6 to 8", 10, 7, {"1", "...", "6", "7", "8"}, 4},
      {"5th of 5: nothing after", 5, 5, {"1", "...", "4", "5", ""}, 4},
      {"4th of 8: no gap yet", 8, 4, {"1", "2", "3", "4", "5"}, 4},
      {"2nd of 8", 8, 2, {"1", "2", "3", "4", "5"}, 2},
      {"2 drivers", 2, 1, {"1", "2", "", "", ""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    race = {};
    // Cleared so that a selection left by the preceding case cannot satisfy the check.
    view.SetSelectedRow(0);
    Field(c.drivers);
    race.ViewedPlayer = c.viewed_place - 1;
    Redraw();
    EXPECT_EQ(ColumnOf(0), c.places);
    EXPECT_EQ(view.SelectedRow(), c.selected);
    for (int row = 1; row <= 5; ++row) {
      if (view.Cell(0, row) == "...") {
        EXPECT_EQ(view.Cell(1, row), "...");
        for (int column = 2; column < 6; ++column)
          EXPECT_EQ(view.Cell(column, row), "");
      } else if (view.Cell(0, row).empty()) {
        for (int column = 1; column < 6; ++column)
          EXPECT_EQ(view.Cell(column, row), "");
      }
    }
  }
}

TEST_F(StandingsTest, OrderIsStageCodeThenNodeThenHigherPosition) {
  // The nodes work against the stage codes on purpose: slow has node 900 but stage 8 and ends
  // last, lead has node 1 but stage 10 and ends first. The two tied drivers agree in both, so
  // tied2, at position 3, goes before tied1, at position 1.
  Add("slow", 8, 900);
  Add("tied1", 9, 50);
  Add("lead", 10, 1);
  Add("tied2", 9, 50);
  Add("ahead", 9, 60);
  race.ViewedPlayer = 2;
  Redraw();
  EXPECT_EQ(ColumnOf(1), (Column{"lead", "ahead", "tied2", "tied1", "slow"}));
}

TEST_F(StandingsTest, RaceRowShowsNameLapAndTimesOfTheStage) {
  DriverRecord& d = Add("^1Jörg", 9);  // Windows-1252 ö after the colour code
  // The name is replaced with one that holds ö as the single byte F6. The cell is compared with
  // the literal "Jörg", so drawing has to convert the text.
  d.CleanName = StripColourCodes(NameOf("^1J\xF6rg"));
  d.Lap = 2;
  // Five hundredths must be padded, giving 0:41.05 and not 0:41.5.
  d.BestSp2 = {0, 41, 5, 0};
  d.BestLap = {1, 30, 0, 0};
  race.SplitStage = 2;
  Redraw();
  EXPECT_EQ(view.Cell(3, 0), "Best Sp2");
  EXPECT_EQ(view.Cell(4, 0), "Last Sp2");
  EXPECT_EQ(ColumnOf(1)[0], "Jörg");
  EXPECT_EQ(ColumnOf(2)[0], "2");
  EXPECT_EQ(ColumnOf(3)[0], "0:41.05");
  EXPECT_EQ(ColumnOf(4)[0], kPlaceholder);
  EXPECT_EQ(ColumnOf(5)[0], "");  // the viewed driver's own difference

  race.SplitStage = 0;
  Redraw();
  EXPECT_EQ(view.Cell(3, 0), "Best Lap");
  EXPECT_EQ(view.Cell(4, 0), "Last Lap");
  EXPECT_EQ(ColumnOf(3)[0], "1:30.00");
}

TEST_F(StandingsTest, RaceDifferences) {
  struct Case {
    const char* label;
    int viewed_stage;
    std::int32_t viewed_elapsed;  // at split 1 of both drivers
    int shown_stage;
    std::int32_t shown_elapsed;
    std::string text;
  };
  // A lap is four stage points, and 40 and 44 are both split 1. Drivers up to four points apart
  // get a time, taken at the split of the one further back: 58000 - 57000 is 1000 hundredths, or
  // 10 seconds. Brackets mark a shown driver at an earlier stage. Beyond four points the text is
  // whole laps, so 6 / 4 gives 1 L and 9 / 4 gives 2 L.
  const Case cases[] = {
      {"behind at the shown driver's split", 41, 57000, 40, 58000, "( 0:10.00)"},
      {"ahead at the viewed driver's split", 40, 58000, 41, 57000, "-0:10.00"},
      {"slower at the same split", 40, 57000, 40, 58000, " 0:10.00"},
      {"four points behind is still a time", 44, 57000, 40, 58000, "( 0:10.00)"},
      {"six points behind", 46, 0, 40, 0, "1 L"},
      {"five points ahead", 40, 0, 45, 0, "-1 L"},
      {"nine points behind", 49, 0, 40, 0, "2 L"},
      {"equal times", 40, 57000, 40, 57000, ""},
      {"bracketed zero stays", 41, 57000, 40, 57000, "( 0:00.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    race = {};
    DriverRecord& viewed = Add("v", c.viewed_stage);
    DriverRecord& shown = Add("s", c.shown_stage);
    viewed.ElapsedSp1 = c.viewed_elapsed;
    shown.ElapsedSp1 = c.shown_elapsed;
    race.ViewedPlayer = 0;
    Redraw();
    const Column names = ColumnOf(1);
    // The row depends on the case: at equal stages s comes first because its position is higher.
    const std::size_t shown_row = names[0] == "s" ? 0 : 1;
    EXPECT_EQ(ColumnOf(5)[shown_row], c.text);
    EXPECT_EQ(ColumnOf(5)[1 - shown_row], "");
  }
}

TEST_F(StandingsTest, EmptyTableClearsRowsAndKeepsHeadings) {
  Field(3);
  race.SplitStage = 1;
  Redraw();
  race.drivers.ClearDriverTable();
  // The stage changes while the table is empty, yet the heading must stay at Sp1: without drivers
  // the race layout leaves the headings as they were.
  race.SplitStage = 3;
  Redraw();
  EXPECT_EQ(ColumnOf(0), Column(5, ""));
  EXPECT_EQ(ColumnOf(1), Column(5, ""));
  EXPECT_EQ(view.Cell(3, 0), "Best Sp1");
}

TEST_F(StandingsTest, ViewedPlayerWithoutALiveEntrySelectsNothingAndShowsNoDifferences) {
  // With six drivers the positions end at 5, so 6 is the first without an entry; the other two lie
  // far beyond.
  for (const int viewed : {6, 32, 255}) {
    SCOPED_TRACE(viewed);
    race = {};
    Field(6);
    race.ViewedPlayer = viewed;
    view.SetSelectedRow(0);
    Redraw();
    EXPECT_EQ(ColumnOf(0), (Column{"1", "2", "3", "4", "5"}));  // v is 0
    EXPECT_EQ(ColumnOf(5), Column(5, ""));
    EXPECT_EQ(view.SelectedRow(), 0);
  }
}

// ---- qualifying layout ----

class QualifyingTest : public StandingsTest {
 protected:
  // Mode 2 selects the qualifying layout. Assigning a fresh RaceState would drop it.
  void SetUp() override { race.RaceMode = 2; }
  // A result row for a driver in the table (or not), with its result time in hundredths.
  ResultRow& Row(int index, std::string_view name, std::uint8_t id, std::int32_t time) {
    ResultRow& row = race.results.Results[static_cast<std::size_t>(index)];
    row.UserName = row.CleanName = NameOf(name);
    row.PlayerId = id;
    // Laps differ from row to row, so the lap column also proves which result row was drawn. The
    // helper does not raise ResultCount; each test does that after adding its rows.
    row.Laps = 10 + index;
    row.ResultTime = HundredthsToTime(time);
    return row;
  }
};

TEST_F(QualifyingTest, NoResultsSetsHeadingsAndClearsRows) {
  Field(2);
  Redraw();  // race layout first: rows filled
  race.RaceMode = 2;
  race.SplitStage = 3;
  Redraw();
  // The headings follow the stage here even without results, unlike those of the race layout with
  // an empty table.
  EXPECT_EQ(view.Cell(3, 0), "Best Sp3");
  EXPECT_EQ(view.Cell(4, 0), "Qual Sp3");
  EXPECT_EQ(ColumnOf(0), Column(5, ""));
}

TEST_F(QualifyingTest, StageZeroShowsBestLapResultTimeAndDifferences) {
  Field(2);  // d1 (id 100) and d2 (id 101)
  // Only d1 gets a best lap. d2 has none and id 77 is not in the table, so both show the
  // placeholder.
  race.drivers.Drivers[0].BestLap = {1, 1, 0, 0};
  race.ViewedPlayer = 1;
  Row(0, "d1", 100, 6000);
  Row(1, "d2", 101, 6125);
  Row(2, "gone", 77, 6250);
  race.results.ResultCount = 3;
  view.SetSelectedRow(0);
  Redraw();
  EXPECT_EQ(view.Cell(3, 0), "Best Lap");
  EXPECT_EQ(view.Cell(4, 0), "Qual Lap");
  EXPECT_EQ(ColumnOf(0), (Column{"1", "2", "3", "", ""}));
  EXPECT_EQ(ColumnOf(2), (Column{"10", "11", "12", "", ""}));
  EXPECT_EQ(ColumnOf(3),
            (Column{"1:01.00", std::string(kPlaceholder), std::string(kPlaceholder), "", ""}));
  EXPECT_EQ(ColumnOf(4), (Column{"1:00.00", "1:01.25", "1:02.50", "", ""}));
  // Relative to d2's 6125 hundredths: 6000 is 1.25 s faster and 6250 is 1.25 s slower.
  EXPECT_EQ(ColumnOf(5), (Column{"-0:01.25", "", " 0:01.25", "", ""}));
  EXPECT_EQ(view.SelectedRow(), 2);
}

TEST_F(QualifyingTest, SplitStageShowsTheRowsSplitAndTheDriversBestSplit) {
  Field(1);
  race.drivers.Drivers[0].BestSp1 = {0, 19, 0, 0};
  race.ViewedPlayer = 0;
  Row(0, "d1", 100, 6000).ResultSp1 = {0, 20, 0, 0};
  Row(1, "gone", 77, 6100).ResultSp1 = {0, 21, 50, 0};
  race.results.ResultCount = 2;
  race.SplitStage = 1;
  Redraw();
  // At a split stage column 3 comes from the result row and column 4 from the driver's record. At
  // stage 0 it is the other way round.
  EXPECT_EQ(ColumnOf(3), (Column{"0:20.00", "0:21.50", "", "", ""}));
  EXPECT_EQ(ColumnOf(4), (Column{"0:19.00", std::string(kPlaceholder), "", "", ""}));
  EXPECT_EQ(ColumnOf(5), (Column{"", " 0:01.50", "", "", ""}));
}

TEST_F(QualifyingTest, ViewedDriverWithoutARowTakesDifferencesToRowZero) {
  Field(1);
  race.ViewedPlayer = 0;
  // Neither id is d1's 100, so the viewed driver is live but has no result. Row 0 then serves as
  // the reference: 6050 - 6000 gives 0:00.50, and no row is selected.
  Row(0, "x", 1, 6000);
  Row(1, "y", 2, 6050);
  race.results.ResultCount = 2;
  view.SetSelectedRow(0);
  Redraw();
  EXPECT_EQ(ColumnOf(5), (Column{"", " 0:00.50", "", "", ""}));
  EXPECT_EQ(view.SelectedRow(), 0);

  race.ViewedPlayer = 9;  // no live entry: no differences at all
  Redraw();
  EXPECT_EQ(ColumnOf(5), Column(5, ""));
  EXPECT_EQ(view.SelectedRow(), 0);
}

TEST_F(QualifyingTest, CountAboveTheListShowsOnlyItsRows) {
  Field(1);
  race.ViewedPlayer = 0;
  for (int k = 0; k < ResultList::kRows; ++k)
    Row(k, "r", static_cast<std::uint8_t>(k), 6000 + k);
  // Overwrites the last row with the viewed driver. The count of 255 must be cut to 64, which puts
  // place 64 in row 4 with nothing after it.
  Row(63, "d1", 100, 9000);
  race.results.ResultCount = 255;
  Redraw();
  EXPECT_EQ(ColumnOf(0), (Column{"1", "...", "63", "64", ""}));
  EXPECT_EQ(view.SelectedRow(), 4);
}

}  // namespace
}  // namespace tachlyn
