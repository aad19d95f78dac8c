#include "race/standings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "core/cp1252.h"
#include "core/fixed_text.h"
#include "core/simulator_text.h"
#include "race/timing.h"

namespace tachlyn {
namespace {

constexpr int kDataRows = 5;
constexpr std::string_view kPlaceholder = "          ";   // a cell without a time
constexpr std::string_view kZeroDifference = " 0:00.00";  // shown as an empty cell

constexpr std::array<std::string_view, 4> kBestHeadings = {"Best Lap", "Best Sp1", "Best Sp2",
                                                           "Best Sp3"};
constexpr std::array<std::string_view, 4> kLastHeadings = {"Last Lap", "Last Sp1", "Last Sp2",
                                                           "Last Sp3"};
constexpr std::array<std::string_view, 4> kQualHeadings = {"Qual Lap", "Qual Sp1", "Qual Sp2",
                                                           "Qual Sp3"};

using CellText = FixedText<96>;  // 23 bytes of a name take at most 69 bytes of UTF-8

void AppendClock(CellText& text, PackedTime t) {
  char digits[16];
  const int n =
      std::snprintf(digits, sizeof digits, "%d:%2.2d.%2.2d", t.minutes, t.seconds, t.hundredths);
  text.Append(std::string_view(digits, static_cast<std::size_t>(std::max(n, 0))));
}

CellText TimeCell(PackedTime t) {
  CellText text;
  if (t == NoTime) return CellText(kPlaceholder);
  AppendClock(text, t);
  return text;
}

CellText Number(long value) {
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%ld", value);
  return CellText(std::string_view(digits, static_cast<std::size_t>(std::max(n, 0))));
}

CellText NameCell(const RawName& name) {
  CellText text;
  AppendShownText(text, NameText(name));
  return text;
}

// A difference in hundredths: "-" before the time when d > 0 (the shown driver is ahead), a
// blank otherwise; in brackets when `bracketed`. The zero difference is an empty cell.
CellText Difference(std::int64_t d, bool bracketed) {
  CellText text;
  if (bracketed) text.Append('(');
  text.Append(d > 0 ? '-' : ' ');
  AppendClock(text, HundredthsToTime(d < 0 ? -d : d));
  if (bracketed) text.Append(')');
  if (text.view() == kZeroDifference) return {};
  return text;
}

void SetRow(View& view, int row, const std::array<CellText, kGridColumns>& cells) {
  for (int column = 0; column < kGridColumns; ++column) {
    view.SetCell(column, row, cells[static_cast<std::size_t>(column)]);
  }
}

void ClearRow(View& view, int row) { SetRow(view, row, {}); }

void ClearDataRows(View& view) {
  for (int row = 1; row <= kDataRows; ++row)
    ClearRow(view, row);
}

void SetTimeHeadings(View& view, int stage, const std::array<std::string_view, 4>& second) {
  view.SetCell(3, 0, kBestHeadings[static_cast<std::size_t>(stage)]);
  view.SetCell(4, 0, second[static_cast<std::size_t>(stage)]);
}

// The window of shown places: rows 1 to 5 show entries 0 to 4 while the viewed entry v is among
// the first four; further back, row 1 shows the leader, row 2 a gap and rows 3 to 5 the places
// around v. `fill(row, entry)` writes one data row; the viewed entry's row is selected when
// `select_viewed`, and the rows left over are cleared.
template <typename FillRow>
void DrawWindow(View& view, int entries, int v, bool select_viewed, FillRow fill) {
  constexpr int kGap = -1;
  constexpr int kNone = -2;
  std::array<int, kDataRows> shown{};
  if (v <= 3) {
    for (int i = 0; i < kDataRows; ++i)
      shown[static_cast<std::size_t>(i)] = i < entries ? i : kNone;
  } else {
    shown = {0, kGap, v - 1, v, v + 1 < entries ? v + 1 : kNone};
  }
  for (int i = 0; i < kDataRows; ++i) {
    const int row = i + 1;
    const int entry = shown[static_cast<std::size_t>(i)];
    if (entry == kGap) {
      SetRow(view, row, {CellText("..."), CellText("...")});
    } else if (entry == kNone) {
      ClearRow(view, row);
    } else {
      fill(row, entry);
      if (select_viewed && entry == v) view.SetSelectedRow(row);
    }
  }
}

int StageOf(int split_stage) { return std::clamp(split_stage, 0, 3); }

// ---- race layout ----

struct Placed {
  int position;  // in PlayerSlots
  const DriverRecord* driver;
};

std::int32_t ElapsedAt(const DriverRecord& d, std::int32_t stage_code) {
  switch (((stage_code % 4) + 4) % 4) {
    case 0:
      return d.ElapsedSp1;
    case 1:
      return d.ElapsedSp2;
    case 2:
      return d.ElapsedSp3;
    default:
      return d.ElapsedLap;
  }
}

// Five or more timing points apart: whole laps. Otherwise the time at the timing point the
// less advanced driver passed last; bracketed when the shown driver is behind.
CellText RaceDifference(const DriverRecord& viewed, const DriverRecord& shown) {
  const std::int64_t a = viewed.StageCode;
  const std::int64_t b = shown.StageCode;
  if (std::llabs(a - b) > 4) {
    CellText text = Number(static_cast<long>((a - b) / 4));
    return text.Append(" L");
  }
  const std::int32_t at = a > b ? shown.StageCode : viewed.StageCode;
  const std::int64_t d = std::int64_t{ElapsedAt(viewed, at)} - ElapsedAt(shown, at);
  return Difference(d, a > b);
}

// The race rows: the drivers of `order` from the front, with the difference of each to the
// viewed one (none without a viewed driver).
template <typename DifferenceOf>
void DrawRaceRows(View& view, int stage, std::span<const DriverRecord* const> order,
                  const DriverRecord* viewed, DifferenceOf difference_of) {
  SetTimeHeadings(view, stage, kLastHeadings);
  const int n = static_cast<int>(order.size());
  int v = 0;
  if (viewed != nullptr) {
    for (int i = 0; i < n; ++i) {
      if (order[static_cast<std::size_t>(i)]->PlayerId == viewed->PlayerId) v = i;
    }
  }

  using Times = std::array<PackedTime DriverRecord::*, 4>;
  constexpr Times kBest = {&DriverRecord::BestLap, &DriverRecord::BestSp1, &DriverRecord::BestSp2,
                           &DriverRecord::BestSp3};
  constexpr Times kLast = {&DriverRecord::LastLap, &DriverRecord::LastSp1, &DriverRecord::LastSp2,
                           &DriverRecord::LastSp3};
  const auto s = static_cast<std::size_t>(stage);
  DrawWindow(view, n, v, viewed != nullptr, [&](int row, int entry) {
    const DriverRecord& d = *order[static_cast<std::size_t>(entry)];
    SetRow(view, row,
           {Number(entry + 1), NameCell(d.CleanName), Number(d.Lap), TimeCell(d.*kBest[s]),
            TimeCell(d.*kLast[s]), viewed != nullptr ? difference_of(*viewed, d) : CellText()});
  });
}

void DrawRaceLayout(View& view, const RaceState& race, int stage) {
  const DriverTable& table = race.drivers;
  if (table.PlayerCount == 0) {
    ClearDataRows(view);
    return;
  }

  std::array<Placed, DriverTable::kSlots> placed{};
  int n = 0;
  const int positions = std::min<int>(table.PlayerCount, table.Slots);
  for (int position = 0; position < positions; ++position) {
    if (const DriverRecord* d = table.LiveDriver(position))
      placed[static_cast<std::size_t>(n++)] = {position, d};
  }
  // Further into the race first; on equal StageCode the larger Node, then the higher position.
  std::sort(placed.begin(), placed.begin() + n, [](const Placed& x, const Placed& y) {
    if (x.driver->StageCode != y.driver->StageCode)
      return x.driver->StageCode > y.driver->StageCode;
    if (x.driver->Node != y.driver->Node) return x.driver->Node > y.driver->Node;
    return x.position > y.position;
  });
  std::array<const DriverRecord*, DriverTable::kSlots> order{};
  for (int i = 0; i < n; ++i)
    order[static_cast<std::size_t>(i)] = placed[static_cast<std::size_t>(i)].driver;
  DrawRaceRows(view, stage, std::span(order).first(static_cast<std::size_t>(n)),
               race.ViewedDriver(), RaceDifference);
}

// Today's difference: none while either driver has passed no line, or has no elapsed time at the
// line of the less advanced one.
CellText TodayDifference(const DriverRecord& viewed, const DriverRecord& shown) {
  if (viewed.StageCode < 0 || shown.StageCode < 0) return {};
  const std::int32_t at = std::min(viewed.StageCode, shown.StageCode);
  const bool laps_apart = std::llabs(std::int64_t{viewed.StageCode} - shown.StageCode) > 4;
  if (!laps_apart && (ElapsedAt(viewed, at) == TodayRace::kNotPassed ||
                      ElapsedAt(shown, at) == TodayRace::kNotPassed)) {
    return {};
  }
  return RaceDifference(viewed, shown);
}

// Today's running order: the simulator's places first, then the players it has not placed yet,
// further into the race first, on equal StageCode the larger Node, then the earlier to join.
void DrawTodayRaceLayout(View& view, const TodayRace& race, int stage) {
  if (race.PlayerCount() == 0) {
    ClearDataRows(view);
    return;
  }
  std::array<const TodayPlayer*, TodayRace::kMostPlayers> players{};
  std::size_t n = 0;
  for (const TodayPlayer& player : race.Players()) {
    if (player.InRace && n < players.size()) players[n++] = &player;
  }
  std::sort(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(n),
            [](const TodayPlayer* x, const TodayPlayer* y) {
              const auto place = [](const TodayPlayer* p) {
                return p->Position == 0 ? 256 : p->Position;
              };
              if (place(x) != place(y)) return place(x) < place(y);
              if (x->Driver.StageCode != y->Driver.StageCode)
                return x->Driver.StageCode > y->Driver.StageCode;
              if (x->Driver.Node != y->Driver.Node) return x->Driver.Node > y->Driver.Node;
              return x->Joined < y->Joined;
            });
  std::array<const DriverRecord*, TodayRace::kMostPlayers> order{};
  for (std::size_t i = 0; i < n; ++i)
    order[i] = &players[i]->Driver;
  const TodayPlayer* viewed = race.Player(race.ViewPlid());
  DrawRaceRows(view, stage, std::span(order).first(n),
               viewed != nullptr ? &viewed->Driver : nullptr, TodayDifference);
}

// ---- qualifying layout ----

std::int32_t QualifyingValue(const ResultRow& row, int stage) {
  constexpr std::array<PackedTime ResultRow::*, 4> kValue = {
      &ResultRow::ResultTime, &ResultRow::ResultSp1, &ResultRow::ResultSp2, &ResultRow::ResultSp3};
  return TimeToHundredths(row.*kValue[static_cast<std::size_t>(stage)]);
}

// Columns 3 and 4: at stage 0 the driver's best lap and the row's result time; at a split the
// row's split time of the result lap and the driver's best split. A cell of a driver not in the
// table shows the placeholder.
std::array<CellText, 2> QualifyingTimes(const ResultRow& row, const DriverRecord* d, int stage) {
  const auto driver_time = [d](PackedTime DriverRecord::*field) {
    return d != nullptr ? TimeCell(d->*field) : CellText(kPlaceholder);
  };
  switch (stage) {
    case 1:
      return {TimeCell(row.ResultSp1), driver_time(&DriverRecord::BestSp1)};
    case 2:
      return {TimeCell(row.ResultSp2), driver_time(&DriverRecord::BestSp2)};
    case 3:
      return {TimeCell(row.ResultSp3), driver_time(&DriverRecord::BestSp3)};
    default:
      return {driver_time(&DriverRecord::BestLap), TimeCell(row.ResultTime)};
  }
}

// The qualifying rows of the results list; `driver_of` finds a row's driver, or nullptr.
template <typename DriverOf>
void DrawQualifyingRows(View& view, int stage, const ResultList& list, const DriverRecord* viewed,
                        DriverOf driver_of) {
  SetTimeHeadings(view, stage, kQualHeadings);
  const int n = list.CountedRows();
  if (n == 0) {
    ClearDataRows(view);
    return;
  }

  int v = 0;
  bool viewed_row_found = false;
  if (viewed != nullptr) {
    for (int k = 0; k < n; ++k) {
      if (list.Results[static_cast<std::size_t>(k)].PlayerId == viewed->PlayerId) {
        v = k;
        viewed_row_found = true;
      }
    }
  }

  const std::int32_t viewed_value =
      QualifyingValue(list.Results[static_cast<std::size_t>(v)], stage);
  DrawWindow(view, n, v, viewed_row_found, [&](int row, int entry) {
    const ResultRow& r = list.Results[static_cast<std::size_t>(entry)];
    const auto times = QualifyingTimes(r, driver_of(r), stage);
    const CellText difference = viewed != nullptr
                                    ? Difference(viewed_value - QualifyingValue(r, stage), false)
                                    : CellText();
    SetRow(
        view, row,
        {Number(entry + 1), NameCell(r.CleanName), Number(r.Laps), times[0], times[1], difference});
  });
}

}  // namespace

void SetUpStandingsGrid(View& view) {
  constexpr std::array<int, kGridColumns> kWidths = {16, 64, 24, 48, 48, 64};
  for (int column = 0; column < kGridColumns; ++column) {
    view.SetColumnWidth(column, kWidths[static_cast<std::size_t>(column)]);
  }
  view.SetCell(1, 0, "Name");
  view.SetCell(2, 0, "Lap");
  view.SetCell(5, 0, "TimeDiff");
}

// The old protocol finds a result row's driver by its user name.
void RedrawStandings(View& view, const RaceState& race) {
  const int stage = StageOf(race.SplitStage);
  if (race.RaceMode == 2) {
    DrawQualifyingRows(view, stage, race.results, race.ViewedDriver(), [&](const ResultRow& r) {
      return race.drivers.LiveDriver(race.drivers.FindPositionByName(r.UserName));
    });
  } else {
    DrawRaceLayout(view, race, stage);
  }
}

// Today's protocol finds it by its PLID.
void RedrawStandings(View& view, const TodayRace& race) {
  const int stage = StageOf(race.SplitStage());
  if (race.RaceInProg() == today::sta::kQualifying) {
    const TodayPlayer* viewed = race.Player(race.ViewPlid());
    DrawQualifyingRows(view, stage, race.Results(), viewed != nullptr ? &viewed->Driver : nullptr,
                       [&](const ResultRow& r) -> const DriverRecord* {
                         const TodayPlayer* player = race.Player(r.PlayerId);
                         return player != nullptr ? &player->Driver : nullptr;
                       });
  } else {
    DrawTodayRaceLayout(view, race, stage);
  }
}

}  // namespace tachlyn
