// The race engineer against races whose true values are known: cars on a round track of nodes,
// each lap driven in two halves of given times, sampled by IS_MCI every 100 ms while IS_LAP and
// IS_SPX come at the very moment a car crosses a line, as the simulator sends them.
#include "race/race_engineer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace tachlyn {
namespace {

constexpr std::uint16_t kNodes = 300;
constexpr std::uint16_t kFinish = 100;  // the nodes count from elsewhere than the line
constexpr double kRadius = 500;         // m
constexpr std::int64_t kStepMs = 100;

// A lap in two halves of the track, each in its own time.
struct LapPlan {
  double first = 30000;  // ms
  double second = 30000;
  bool reset = false;   // IS_CRS half-way
  bool pit_in = false;  // into the pit lane near the end, refuelled at the line
  [[nodiscard]] double Time() const { return first + second; }
  // The time into the lap at a share of it.
  [[nodiscard]] double At(double share) const {
    return share <= 0.5 ? 2 * share * first : first + (2 * share - 1) * second;
  }
  // The share of the lap at a time into it.
  [[nodiscard]] double Share(double t) const {
    return t <= first ? 0.5 * t / first : 0.5 + 0.5 * (t - first) / second;
  }
};

struct CarPlan {
  std::uint8_t plid = 0;
  double start = 0;  // ms: the car leaves the line, counted as the start of its first lap
  std::vector<LapPlan> laps;
  float fuel_per_lap = 0.02F;  // the first lap takes half as much again
  double leaves = 1e12;        // ms: the car is gone, unannounced

  [[nodiscard]] double LapStart(std::size_t lap) const {
    double t = start;
    for (std::size_t i = 0; i < lap; ++i)
      t += laps[i].Time();
    return t;
  }
  // Laps done and the share of the lap in progress at a time.
  [[nodiscard]] std::pair<std::size_t, double> Where(double t) const {
    if (t <= start) return {0, 0};
    double lap_start = start;
    for (std::size_t i = 0; i < laps.size(); ++i) {
      if (t < lap_start + laps[i].Time()) return {i, laps[i].Share(t - lap_start)};
      lap_start += laps[i].Time();
    }
    return {laps.size(), 0};
  }
  // The last time before t the car was at a share of the lap.
  [[nodiscard]] std::optional<double> PassedAt(double share, double t) const {
    std::optional<double> last;
    for (std::size_t i = 0; i < laps.size(); ++i) {
      const double at = LapStart(i) + laps[i].At(share);
      if (at <= t) last = at;
    }
    return last;
  }
  [[nodiscard]] float Fuel(double t) const {
    const auto [lap, share] = Where(t);
    float fuel = 0.6F;
    for (std::size_t i = 0; i <= lap && i < laps.size(); ++i) {
      const float use = fuel_per_lap * (i == 0 ? 1.5F : 1.0F);
      fuel -= use * static_cast<float>(i == lap ? share : 1.0);
      if (i < lap && laps[i].pit_in) fuel = 0.9F;
    }
    return fuel;
  }
};

// Drives the engineer through the race up to `until` and calls `look` after every IS_MCI.
class Race {
 public:
  explicit Race(std::vector<CarPlan> cars, std::uint8_t race_laps = 20, bool with_mci = true)
      : cars_(std::move(cars)), with_mci_(with_mci) {
    engineer_.Rst({false, kNodes, kFinish, race_laps, {}});
    engineer_.View(cars_.front().plid);
  }

  void Run(double until, const std::function<void(double)>& look = {}) {
    struct Event {
      double t;
      int order;
      std::function<void()> send;
    };
    std::vector<Event> events;
    for (const CarPlan& car : cars_)
      Lines(car, until, events);
    for (auto t = static_cast<double>(next_mci_); t <= until; t += kStepMs) {
      events.push_back({t, 1, [this, t, look] {
                          if (with_mci_) engineer_.Mci(Mci(t), static_cast<std::int64_t>(t));
                          engineer_.GaugeFuel(cars_.front().Fuel(t));
                          if (look) look(t);
                        }});
    }
    next_mci_ = static_cast<std::int64_t>(until) / kStepMs * kStepMs + kStepMs;
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
      return a.t != b.t ? a.t < b.t : a.order < b.order;
    });
    for (const Event& e : events) {
      if (e.t > done_) e.send();
    }
    done_ = until;
  }

  [[nodiscard]] const EngineerReadings& Readings() const { return engineer_.Readings(); }
  RaceEngineer& Engineer() { return engineer_; }
  [[nodiscard]] const std::vector<CarPlan>& Cars() const { return cars_; }

  // The true delta of the viewed car at t against a lap of its own.
  [[nodiscard]] double TrueDelta(double t, std::size_t best_lap) const {
    const CarPlan& car = cars_.front();
    const auto [lap, share] = car.Where(t);
    return (t - car.LapStart(lap)) - car.laps[best_lap].At(share);
  }
  // Since `ahead` passed where `behind` is now.
  [[nodiscard]] std::optional<double> TrueGap(const CarPlan& ahead, const CarPlan& behind,
                                              double t) const {
    const auto at = ahead.PassedAt(behind.Where(t).second, t);
    if (!at) return std::nullopt;
    return t - *at;
  }

 private:
  [[nodiscard]] static std::uint32_t Elapsed(double t) {
    return static_cast<std::uint32_t>(std::lround(t));
  }

  void Lines(const CarPlan& car, double until, auto& events) {
    for (std::size_t i = 0; i < car.laps.size(); ++i) {
      const LapPlan& lap = car.laps[i];
      const double start = car.LapStart(i);
      for (std::uint8_t split = 1; split <= 2; ++split) {
        const double t = start + lap.At(split / 3.0);
        if (t > until) continue;
        const today::Spx spx{car.plid, Elapsed(lap.At(split / 3.0)), Elapsed(t), split};
        events.push_back({t, 0, [this, spx] { engineer_.Spx(spx); }});
      }
      if (lap.reset && start + lap.At(0.5) <= until) {
        events.push_back({start + lap.At(0.5), 0, [this, &car] { engineer_.CutLap(car.plid); }});
      }
      if (lap.pit_in && start + lap.At(0.9) <= until) {
        const today::Pla enter{car.plid, today::pla::kEnter};
        events.push_back({start + lap.At(0.9), 0, [this, enter] { engineer_.Pla(enter); }});
      }
      if (i > 0 && car.laps[i - 1].pit_in && start + lap.At(0.1) <= until) {
        const today::Pla exit{car.plid, today::pla::kExit};
        events.push_back({start + lap.At(0.1), 0, [this, exit] { engineer_.Pla(exit); }});
      }
      const double end = start + lap.Time();
      if (end > until || end >= car.leaves) continue;
      const auto stops = static_cast<std::uint8_t>(
          std::count_if(car.laps.begin(), car.laps.begin() + static_cast<std::ptrdiff_t>(i),
                        [](const LapPlan& l) { return l.pit_in; }));
      const today::Lap packet{car.plid,     Elapsed(lap.Time()),
                              Elapsed(end), static_cast<std::uint16_t>(i + 1),
                              stops,        today::kFuelNotShown};
      // The gauge record of the moment comes with it.
      events.push_back({end, 0, [this, packet, end] {
                          if (packet.Plid == cars_.front().plid) {
                            engineer_.GaugeFuel(cars_.front().Fuel(end));
                          }
                          engineer_.Lap(packet, static_cast<std::int64_t>(end));
                        }});
    }
  }

  [[nodiscard]] today::Mci Mci(double t) const {
    today::Mci mci;
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      if (t >= cars_[i].leaves) continue;
      const auto [lap, share] = cars_[i].Where(t);
      order.emplace_back(-(static_cast<double>(lap) + share), i);
    }
    std::sort(order.begin(), order.end());
    for (std::size_t place = 0; place < order.size(); ++place) {
      const CarPlan& car = cars_[order[place].second];
      const auto [lap, share] = car.Where(t);
      const double angle = 2 * std::numbers::pi * share;
      const auto units = [](double metres) {
        return static_cast<std::int32_t>(std::lround(metres * today::mci::kUnitsPerMetre));
      };
      mci.Info[mci.NumC++] = {
          static_cast<std::uint16_t>((kFinish + static_cast<int>(share * kNodes)) % kNodes),
          static_cast<std::uint16_t>(lap + 1),
          car.plid,
          static_cast<std::uint8_t>(place + 1),
          units(kRadius * std::cos(angle)),
          units(kRadius * std::sin(angle)),
          0,
          0};
    }
    return mci;
  }

  std::vector<CarPlan> cars_;
  bool with_mci_;
  RaceEngineer engineer_;
  double done_ = -1;
  std::int64_t next_mci_ = 0;
};

// The viewed car alone: lap 2 (60 s) is the first best, lap 3 is slow in its first half and
// gains back in the second, lap 4 (59.5 s) becomes the best, lap 5 is reset half-way (and quick),
// lap 6 runs through the pit lane.
std::vector<CarPlan> Solo() {
  return {{1,
           0,
           {{31000, 31000},
            {30000, 30000},
            {31000, 29600},
            {29700, 29800},
            {29000, 29000, true},
            {30500, 30500, false, true},
            {30200, 30200}}}};
}

TEST(RaceEngineerDelta, FollowsTheBestLapAtEveryPoint) {
  Race race(Solo());
  struct Check {
    const char* what;
    double from;
    double to;
    std::optional<std::size_t> best;  // the lap the delta runs against, none: no delta yet
  };
  const CarPlan& car = race.Cars().front();
  const std::vector<Check> checks = {
      {"the first two laps have nothing to run against", 0, car.LapStart(2) - 1, std::nullopt},
      {"lap 3 against lap 2", car.LapStart(2) + 500, car.LapStart(3) - 500, 1},
      {"lap 4 against lap 2", car.LapStart(3) + 500, car.LapStart(4) - 500, 1},
      {"lap 5 against lap 4", car.LapStart(4) + 500, car.LapStart(5) - 500, 3},
      {"lap 6 still against lap 4: lap 5 was reset", car.LapStart(5) + 500, car.LapStart(6) - 500,
       3},
      {"lap 7 still against lap 4: lap 6 ran through the pits", car.LapStart(6) + 500,
       car.LapStart(7) - 500, 3},
  };
  double worst = 0;
  race.Run(car.LapStart(7) - 100, [&](double t) {
    for (const Check& c : checks) {
      if (t < c.from || t > c.to) continue;
      const auto& delta = race.Readings().Delta;
      if (!c.best) {
        EXPECT_FALSE(delta.has_value()) << c.what << " at " << t;
        continue;
      }
      ASSERT_TRUE(delta.has_value()) << c.what << " at " << t;
      worst = std::max(worst, std::abs(*delta - race.TrueDelta(t, *c.best)));
      EXPECT_NEAR(*delta, race.TrueDelta(t, *c.best), 50) << c.what << " at " << t;
    }
  });
  EXPECT_LT(worst, 50);
}

TEST(RaceEngineerDelta, AtTheLineIsTheLapTimeMinusTheBestBeforeIt) {
  Race race(Solo());
  const CarPlan& car = race.Cars().front();
  struct Line {
    std::size_t laps_done;
    std::optional<std::int32_t> delta;
  };
  for (const Line& line : std::vector<Line>{{1, std::nullopt},
                                            {2, std::nullopt},  // the first best
                                            {3, 600},
                                            {4, -500},
                                            {5, -1500},  // against lap 4: the reset lap is none
                                            {6, 1500}}) {
    race.Run(car.LapStart(line.laps_done) + 1);
    EXPECT_EQ(race.Readings().LastLapDelta, line.delta) << "line " << line.laps_done;
  }
}

// Three cars: the viewed one in the middle, the car ahead 3 s up the road and 0.3 s a lap slower,
// the car behind 1.5 s down and 0.2 s a lap quicker.
TEST(RaceEngineerGaps, AgreeWithTheTruthAndTheSplitsAndTellTheTrend) {
  std::vector<LapPlan> viewed(8, {30000, 30000});
  std::vector<LapPlan> ahead(8, {30150, 30150});
  std::vector<LapPlan> behind(8, {29900, 29900});
  Race race({{1, 3000, viewed}, {2, 0, ahead}, {3, 4500, behind}});
  const CarPlan& v = race.Cars()[0];
  const CarPlan& a = race.Cars()[1];
  const CarPlan& b = race.Cars()[2];
  double worst_ahead = 0;
  double worst_behind = 0;
  race.Run(v.LapStart(6), [&](double t) {
    if (t < v.LapStart(1)) return;
    const EngineerReadings& r = race.Readings();
    ASSERT_TRUE(r.GapAhead && r.GapBehind) << t;
    worst_ahead = std::max(worst_ahead, std::abs(*r.GapAhead - *race.TrueGap(a, v, t)));
    worst_behind = std::max(worst_behind, std::abs(*r.GapBehind - *race.TrueGap(v, b, t)));
    if (t > v.LapStart(2) + 1000) {
      EXPECT_EQ(r.TrendAhead, -3) << t;
      EXPECT_EQ(r.TrendBehind, -2) << t;
    }
  });
  EXPECT_LT(worst_ahead, 50);
  EXPECT_LT(worst_behind, 50);
  // At the first split of lap 7 the gap is the difference of the elapsed times there.
  const double split_v = v.LapStart(6) + v.laps[6].At(1 / 3.0);
  const double split_a = a.LapStart(6) + a.laps[6].At(1 / 3.0);
  race.Run(std::ceil(split_v / kStepMs) * kStepMs);
  ASSERT_TRUE(race.Readings().GapAhead);
  EXPECT_NEAR(*race.Readings().GapAhead, split_v - split_a, 100);
}

// The car ahead vanishes from IS_MCI without IS_PLL (its connection left): the gap is to the car
// that now runs ahead, not to the one that kept its last place.
TEST(RaceEngineerGaps, FollowOnlyTheCarsStillInTheRace) {
  std::vector<LapPlan> laps(4, {30000, 30000});
  CarPlan gone{2, 0, laps};
  gone.leaves = 130000;
  Race race({{1, 4000, laps}, gone, {3, 2000, laps}});
  const CarPlan& v = race.Cars()[0];
  const CarPlan& next = race.Cars()[2];
  race.Run(135000, [&](double t) {
    if (t < 125000) return;
    const auto& gap = race.Readings().GapAhead;
    ASSERT_TRUE(gap.has_value()) << t;
    if (t > 130000 + 1600) {
      EXPECT_NEAR(*gap, *race.TrueGap(next, v, t), 50) << t;
    }
  });
}

// Without IS_MCI: the delta at the line and the gaps at the last timing line, nothing live.
TEST(RaceEngineerOldPackets, ShowOnlyWhatTheLinesTell) {
  std::vector<LapPlan> laps(5, {30000, 30000});
  std::vector<LapPlan> slow_fourth = laps;
  slow_fourth[3] = {30400, 30400};
  Race race({{1, 2000, slow_fourth}, {2, 0, laps}}, 20, false);
  race.Engineer().Nlp([] {
    today::Nlp nlp;
    nlp.NumP = 2;
    nlp.Info[0] = {0, 1, 2, 1};
    nlp.Info[1] = {0, 1, 1, 2};
    return nlp;
  }());
  const CarPlan& v = race.Cars()[0];
  race.Run(v.LapStart(3) + v.laps[3].At(0.5));  // past the first split of lap 4
  EXPECT_FALSE(race.Readings().SessionDelta);
  EXPECT_FALSE(race.Readings().TrendAhead);
  EXPECT_EQ(race.Readings().GapAhead, 2267);  // 2 s, and 400 ms a half lap over a third
  EXPECT_EQ(race.Readings().GapBehind, std::nullopt);
  race.Run(v.LapStart(4) + 5000);
  EXPECT_EQ(race.Readings().Delta, 800);  // the line's, held: no trail to run against
  EXPECT_EQ(race.Readings().GapAhead, 2800);
}

struct FuelCase {
  const char* what;
  std::uint8_t race_laps;
  std::size_t laps_done;
  bool pit_on_lap_3;
  float per_lap;
  int to_go;
};

class RaceEngineerFuel : public ::testing::TestWithParam<FuelCase> {};

// The viewed car uses 2 % a lap, 3 % on its first; it starts with 60 %.
TEST_P(RaceEngineerFuel, CountsGreenLapsAndTheLapsToGo) {
  const FuelCase& c = GetParam();
  std::vector<LapPlan> laps(12, {30000, 30000});
  laps[2].pit_in = c.pit_on_lap_3;
  Race race({{1, 0, laps}}, c.race_laps);
  const CarPlan& car = race.Cars().front();
  race.Run(car.LapStart(c.laps_done) + 50);
  const EngineerReadings& r = race.Readings();
  ASSERT_TRUE(r.FuelPerLap) << c.what;
  EXPECT_NEAR(*r.FuelPerLap, c.per_lap, 1e-4) << c.what;
  const float fuel = car.Fuel(car.LapStart(c.laps_done) + 50);
  EXPECT_NEAR(*r.LapsOnFuel, fuel / c.per_lap, 0.01) << c.what;
  ASSERT_TRUE(r.FuelToFinish) << c.what;
  EXPECT_NEAR(*r.FuelToFinish, c.per_lap * static_cast<float>(c.to_go), 1e-3) << c.what;
  const float at_line = car.Fuel(car.LapStart(c.laps_done));
  const float short_by = std::max(0.0F, c.per_lap * static_cast<float>(c.to_go) - at_line);
  EXPECT_EQ(r.FuelToAddPercent, static_cast<int>(std::ceil(short_by * 100 - 1e-3F))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Races, RaceEngineerFuel,
    ::testing::Values(FuelCase{"a lap race, the first lap left out", 40, 4, false, 0.02F, 36},
                      FuelCase{"a lap race, the pit lap and the out lap left out", 40, 6, true,
                               0.02F, 34},
                      FuelCase{"laps in tens above 100: 110 laps", 101, 5, false, 0.02F, 105},
                      // One hour at 60 s a lap: 60 laps after the start, less those done.
                      FuelCase{"a timed race at the leader's mean lap", 191, 5, false, 0.02F, 55}));

TEST(RaceEngineerFuel, IsEmptyInPracticeAndForAnotherCar) {
  std::vector<LapPlan> laps(6, {30000, 30000});
  Race practice({{1, 0, laps}}, 0);
  practice.Run(practice.Cars().front().LapStart(4) + 50);
  EXPECT_TRUE(practice.Readings().FuelPerLap);
  EXPECT_FALSE(practice.Readings().FuelToFinish);
  practice.Engineer().View(9);
  EXPECT_EQ(practice.Readings(), EngineerReadings{});
}

}  // namespace
}  // namespace tachlyn
