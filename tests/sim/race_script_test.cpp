// The scripted race: consistent events, results and node positions at any time.
#include "sim/race_script.h"

#include <gtest/gtest.h>

#include <map>

#include "link/insim_packets.h"
#include "sim/race_packets.h"

namespace tachlyn {
namespace {

using standin::RaceEvent;

constexpr std::uint32_t kLongEnough = 400000;  // more than two cycles

TEST(RaceScript, EventsDoNotDependOnHowTimeIsStepped) {
  const auto whole = standin::RaceEventsBetween(0, kLongEnough);
  std::vector<RaceEvent> stepped;
  // Steps of 37 ms share their bounds, so an event on a bound must belong to one step alone, or
  // the sizes below would differ. The last step starts at 399970 and ends at 400007, so the 7 ms
  // past kLongEnough must hold no event.
  for (std::uint32_t ms = 0; ms < kLongEnough; ms += 37) {
    for (const RaceEvent& e : standin::RaceEventsBetween(ms, ms + 37))
      stepped.push_back(e);
  }
  // ASSERT, since the loop reads stepped at the indexes of whole.
  ASSERT_EQ(stepped.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(stepped[i].at_ms, whole[i].at_ms) << i;
    EXPECT_EQ(stepped[i].kind, whole[i].kind) << i;
    if (i > 0) {
      // Events may share a time, but none may come before its predecessor.
      EXPECT_LE(whole[i - 1].at_ms, whole[i].at_ms) << i;
    }
  }
}

TEST(RaceScript, RaceThenRestartThenQualifying) {
  const auto events = standin::RaceEventsBetween(0, kLongEnough);
  std::vector<std::uint32_t> restarts;
  for (const RaceEvent& e : events) {
    if (e.kind == RaceEvent::Kind::Restart) restarts.push_back(e.at_ms);
  }
  // The first restart ends the race and the second the qualifying; both are used as bounds below.
  ASSERT_GE(restarts.size(), 3U);

  // Race: every driver's three laps with splits in order; the finishers' rows in order.
  std::map<int, std::vector<std::uint32_t>> race_laps;
  for (const RaceEvent& e : events) {
    // Stopping here relies on the events being in order of time.
    if (e.at_ms >= restarts[0]) break;
    if (e.kind == RaceEvent::Kind::Lap) race_laps[e.player_index].push_back(e.time);
    if (e.kind == RaceEvent::Kind::Split) {
      EXPECT_GT(e.time, 0U);
      EXPECT_LT(e.time, 2400U);  // within a lap
    }
  }
  ASSERT_EQ(race_laps.size(), standin::kDrivers.size());
  for (const auto& [driver, laps] : race_laps)
    EXPECT_EQ(laps.size(), 3U) << driver;

  const auto race_result = standin::ResultsAt(restarts[0] - 1);
  ASSERT_EQ(race_result.size(), standin::kDrivers.size());
  for (std::size_t row = 0; row < race_result.size(); ++row) {
    const auto& laps = race_laps[race_result[row].player_index];
    // A race result is the sum of the driver's three laps, and the rows rise strictly, so no two
    // drivers may tie.
    EXPECT_EQ(race_result[row].time, laps[0] + laps[1] + laps[2]);
    EXPECT_EQ(race_result[row].laps, 3);
    if (row > 0) {
      EXPECT_LT(race_result[row - 1].time, race_result[row].time);
    }
  }
  // The results are gone at the very millisecond of the restart, which is why the last look at
  // them is 1 ms earlier.
  EXPECT_TRUE(standin::ResultsAt(restarts[0]).empty());
  EXPECT_EQ(standin::RaceStateAt(restarts[0] - 1).result_total, standin::kDrivers.size());

  // Qualifying: race mode 2 in the state, rows ordered by each driver's best lap.
  const std::uint32_t qualifying_end = restarts[1] - 1;
  const StaPacket sta =
      StaPacket::Decode(standin::StatePacket(standin::Scenario::All, qualifying_end));
  EXPECT_EQ(sta.RaceMode, 2);
  std::map<int, std::uint32_t> best;
  for (const RaceEvent& e : events) {
    // Keeps the laps strictly between the two restarts, which are those of the qualifying.
    if (e.at_ms <= restarts[0] || e.at_ms >= restarts[1] || e.kind != RaceEvent::Kind::Lap) {
      continue;
    }
    // emplace stores a driver's first lap and leaves an existing entry alone; later laps then
    // replace it if they are faster. Laps of 6200 and 6100 leave 6100.
    auto [it, fresh] = best.emplace(e.player_index, e.time);
    if (!fresh) it->second = std::min(it->second, e.time);
  }
  const auto qualifying = standin::ResultsAt(qualifying_end);
  ASSERT_EQ(qualifying.size(), standin::kDrivers.size());
  for (std::size_t row = 0; row < qualifying.size(); ++row) {
    EXPECT_EQ(qualifying[row].time, best[qualifying[row].player_index]);
    if (row > 0) {
      // Unlike in the race, two drivers may have the same time.
      EXPECT_LE(qualifying[row - 1].time, qualifying[row].time);
    }
  }
  EXPECT_EQ(
      StaPacket::Decode(standin::StatePacket(standin::Scenario::All, restarts[1] + 1)).RaceMode, 0);
}

TEST(RaceScript, NodePositionsDecodeToTheDriversProgress) {
  for (const std::uint32_t ms : {0U, 12345U, 30000U, 70000U}) {
    SCOPED_TRACE(ms);
    const NlpPacket nlp = NlpPacket::Decode(standin::NodeLapPacket(ms));
    EXPECT_EQ(nlp.NodeCount, standin::kNodeCount);
    EXPECT_EQ(nlp.FinishNode, standin::kFinishNode);
    const auto nodes = standin::NodesAt(ms);
    ASSERT_EQ(nlp.UsedEntries().size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const NlpEntry& entry = nlp.UsedEntries()[i];
      EXPECT_EQ(entry.PlayerId, nodes[i].player_id);
      EXPECT_EQ(entry.NodeBits & 0x1FFF, nodes[i].node);
      // The lap is split over two fields: its low byte in LapLow, its upper three bits above the
      // 13 node bits. Lap 257 at node 15 has LapLow 1 and NodeBits 0x200F: 0x200F >> 13 is 1, and
      // 1 << 8 | 1 is 257.
      EXPECT_EQ(entry.LapLow | ((entry.NodeBits >> 13) << 8), nodes[i].lap);
      EXPECT_LT(nodes[i].node, standin::kNodeCount);
    }
  }
  // Mid-race the leader on the road is ahead of the last in laps or along the lap.
  const auto order = standin::RunningOrderAt(45000);
  const auto nodes = standin::NodesAt(45000);
  // Progress as one number: laps first, then nodes past the finish line. Adding the node count
  // before the modulo keeps the difference from going below zero: with 600 nodes and the finish at
  // 20, node 25 gives 5 and node 10 gives 590. The factor 1000 lets a lap outweigh the nodes as
  // long as there are no more than 1000 of them.
  const auto along = [&](std::uint8_t i) {
    return nodes[i].lap * 1000 +
           (nodes[i].node + standin::kNodeCount - standin::kFinishNode) % standin::kNodeCount;
  };
  EXPECT_GT(along(order.front()), along(order.back()));
}

}  // namespace
}  // namespace tachlyn
