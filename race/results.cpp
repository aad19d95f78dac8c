#include "race/results.h"

#include <algorithm>

namespace tachlyn {

int ResultList::CountedRows() const { return std::clamp(ResultCount, 0, Rows); }

namespace {

// The row that the move fills from above: the driver's earlier row from `index` on, else the
// first row after the list (the last row when the list fills all of them).
int MoveTarget(const ResultList& list, int index, std::uint8_t player_id) {
  int target = std::min(list.CountedRows(), list.Rows - 1);
  for (int k = index; k < list.CountedRows(); ++k) {
    if (list.Results[static_cast<std::size_t>(k)].PlayerId == player_id) target = k;
  }
  return target;
}

}  // namespace

void PlaceResult(ResultList& list, int index, const ResultRow& row) {
  if (index >= list.Rows) return;
  auto& rows = list.Results;
  if (!rows[static_cast<std::size_t>(index)].IsEmpty()) {
    const int target = MoveTarget(list, index, row.PlayerId);
    if (index < target) {
      std::copy_backward(rows.begin() + index, rows.begin() + target, rows.begin() + target + 1);
    }
  }
  rows[static_cast<std::size_t>(index)] = row;
}

void RES(ResultList& list, const DriverTable& drivers, const ResPacket& packet) {
  const int index = packet.ResultIndex;
  if (index >= list.Rows) return;
  ResultRow row;
  row.UserName = packet.UserName;
  row.CleanName = StripColourCodes(packet.PlayerName);
  row.PlayerId = packet.PlayerId;
  row.Laps = packet.Laps;
  row.ResultTime = packet.ResultTime;
  // The split times of the result lap are the driver's last ones; without a driver, none.
  const DriverRecord* driver = drivers.LiveDriver(drivers.FindPositionByName(packet.UserName));
  row.ResultSp1 = driver != nullptr ? driver->LastSp1 : NoTime;
  row.ResultSp2 = driver != nullptr ? driver->LastSp2 : NoTime;
  row.ResultSp3 = driver != nullptr ? driver->LastSp3 : NoTime;
  PlaceResult(list, index, row);
}

void ClearResults(ResultList& list) {
  for (ResultRow& row : list.Results) {
    row.UserName = {};
    row.Filled = false;
    row.ResultSp1 = row.ResultSp2 = row.ResultSp3 = row.ResultTime = NoTime;
  }
  list.ResultCount = 0;
}

}  // namespace tachlyn
