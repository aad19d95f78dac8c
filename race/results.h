// The results list: 64 rows in result order (80 with today's protocol, whose simulator sends up
// to 80 results), written one at a time by RES packets and emptied by
// RST. Each row keeps the split times its driver had when the row arrived.
#pragma once

#include <array>
#include <cstdint>

#include "link/insim_packets.h"
#include "race/driver_table.h"

namespace tachlyn {

struct ResultRow {
  RawName UserName{};   // raw; a row whose first byte is zero is empty unless Filled
  bool Filled = false;  // written from today's protocol, whose rows may have no user name
  RawName CleanName{};
  std::uint8_t PlayerId = 0;
  std::int32_t Laps = 0;
  PackedTime ResultSp1;
  PackedTime ResultSp2;
  PackedTime ResultSp3;
  PackedTime ResultTime;

  [[nodiscard]] bool IsEmpty() const { return !Filled && UserName[0] == 0; }
};

struct ResultList {
  static constexpr int kRows = 64;
  static constexpr int kTodayRows = 80;

  // The rows that count as the list: 0 .. ResultCount - 1, at most the Rows there are.
  [[nodiscard]] int CountedRows() const;

  std::array<ResultRow, kTodayRows> Results{};
  std::int32_t ResultCount = 0;  // set from STA packets, 0 after RST
  int Rows = kRows;              // kRows, or kTodayRows for today's protocol
};

// One result row. A driver who reaches a better place takes row ResultIndex, the rows between
// move down one place and the driver's old row disappears under them. A ResultIndex of Rows or
// more changes nothing.
void RES(ResultList& list, const DriverTable& drivers, const ResPacket& packet);

// Writes `row` at `index` as RES does, the rows between moving down; an index of Rows or more
// changes nothing.
void PlaceResult(ResultList& list, int index, const ResultRow& row);

// Empties the list (names and times; the other fields stay) and sets ResultCount to 0.
void ClearResults(ResultList& list);

}  // namespace tachlyn
