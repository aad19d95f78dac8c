// The stand-in's race, as today's simulator sends it to an opening with ISF_NLP and ISF_MCI,
// decoded packet by packet and fed to the race engineer on the stand-in's clock: the gaps at each
// split of the viewed player agree with the elapsed times of IS_SPX, and the delta runs once a
// lap has been completed after the first, equal at the line to the lap's time minus the best.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <variant>

#include "link/today/insim9_packet.h"
#include "link/today/outgoing9.h"
#include "link/today/race_packets.h"
#include "race/race_engineer.h"
#include "sim/race_script.h"
#include "sim/today_responder.h"

namespace tachlyn {
namespace {

class TodayEngineerSession : public ::testing::Test {
 protected:
  TodayEngineerSession() {
    Feed(responder.Receive(today::EncodeIsi(61001), now), now);
    Feed(responder.Receive(today::EncodeTiny(today::tiny::kRst), now), now);
    Feed(responder.Receive(today::EncodeTiny(today::tiny::kSst), now), now);
  }

  void Feed(const std::vector<standin::Datagram>& datagrams, std::uint32_t at) {
    for (const standin::Datagram& d : datagrams) {
      const auto packet = today::ParsePacket(d);  // chat lines are read elsewhere
      if (!packet) continue;
      if (const auto race = today::DecodeRacePacket(*packet)) Take(*race, at);
    }
  }

  void Take(const today::RacePacket& race, std::uint32_t at) {
    std::visit([&](const auto& p) { Handle(p, at); }, race);
  }
  void Handle(const today::Rst& p, std::uint32_t) { engineer.Rst(p); }
  void Handle(const today::Sta& p, std::uint32_t) { engineer.View(p.ViewPlid); }
  void Handle(const today::Mci& p, std::uint32_t at) {
    engineer.Mci(p, at);
    ++mci;
  }
  void Handle(const today::Nlp& p, std::uint32_t) { engineer.Nlp(p); }
  void Handle(const today::Lap& p, std::uint32_t at) { Line(p, at); }
  void Handle(const today::Spx& p, std::uint32_t) { Split(p); }
  void Handle(const today::Pla& p, std::uint32_t) { engineer.Pla(p); }
  void Handle(const today::Plp& p, std::uint32_t) { engineer.CutLap(p.Plid); }
  void Handle(const today::Pll& p, std::uint32_t) { engineer.Pll(p.Plid); }
  void Handle(const auto&, std::uint32_t) {}  // names, results: nothing for the engineer

  void Line(const today::Lap& p, std::uint32_t at) {
    engineer.Lap(p, at);
    if (p.Plid != Viewed()) return;
    if (p.LapsDone >= 3 && best_lap) {
      EXPECT_EQ(engineer.Readings().LastLapDelta,
                static_cast<std::int32_t>(p.LTime) - static_cast<std::int32_t>(*best_lap));
    }
    if (p.LapsDone >= 2) best_lap = std::min(best_lap.value_or(p.LTime), p.LTime);
    viewed_laps = p.LapsDone;
  }

  // The elapsed times of each split by PLID: at the viewed player's split, the gap to the car
  // ahead there is due from the next IS_MCI.
  void Split(const today::Spx& p) {
    engineer.Spx(p);
    split_times[{p.Plid, p.Split}] = p.ETime;
    if (p.Plid == Viewed()) due_split = p;
  }

  [[nodiscard]] std::uint8_t Viewed() const {
    return standin::DriverOf(standin::kViewedPlayer).player_id;
  }

  standin::today::TodayResponder responder{standin::Scenario::All};
  RaceEngineer engineer;
  std::uint32_t now = 0;
  int mci = 0;
  std::optional<std::uint32_t> best_lap;
  std::uint16_t viewed_laps = 0;
  std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> split_times;  // PLID, split
  std::optional<today::Spx> due_split;
};

TEST_F(TodayEngineerSession, GapsAgreeWithTheSplitsAndTheDeltaRunsFromTheSecondLap) {
  const std::uint32_t race_over = standin::TimesOfCycle().race_over_ms;
  int gaps_checked = 0;
  int deltas_seen = 0;
  for (now = 10; now < race_over; now += 10) {
    const int mci_before = mci;
    Feed(responder.Advance(now), now);
    if (mci == mci_before) continue;
    if (viewed_laps >= 2 && engineer.Readings().Delta) ++deltas_seen;
    if (viewed_laps < 2) {
      EXPECT_FALSE(engineer.Readings().Delta) << now;
    }
    if (!due_split) continue;
    const today::Spx split = *due_split;
    due_split.reset();
    // The car ahead in the running order passed the same split last.
    const auto order = standin::RunningOrderAt(now);
    const auto viewed_at = std::find(order.begin(), order.end(), standin::kViewedPlayer);
    ASSERT_NE(viewed_at, order.end());
    if (viewed_at == order.begin()) continue;  // the leader has no car ahead
    const std::uint8_t ahead = standin::DriverOf(*(viewed_at - 1)).player_id;
    const auto passed = split_times.find({ahead, split.Split});
    if (passed == split_times.end()) continue;
    const auto& gap = engineer.Readings().GapAhead;
    ASSERT_TRUE(gap.has_value()) << now;
    EXPECT_NEAR(*gap, static_cast<double>(split.ETime) - passed->second, 100)
        << "split " << int{split.Split} << " at " << now;
    ++gaps_checked;
  }
  EXPECT_GT(mci, 0);
  EXPECT_GT(gaps_checked, 0);
  EXPECT_GT(deltas_seen, 0);
}

}  // namespace
}  // namespace tachlyn
