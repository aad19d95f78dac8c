/*
 * Computes a whole race and qualifying session in advance and answers questions about any moment
 * of it. MakePlan sets the lap times by formula, derives the session times from them, and turns
 * them into split and lap events; WithResults then goes through these in time order and adds the
 * result rows. ThePlan keeps one finished Plan for each grid size, and the public functions reduce
 * the time to a place in its cycle and read from it. No state moves with time, so the same time
 * and grid always give the same answer. Lap times are in hundredths of a second, moments in
 * milliseconds, hence the many factors of 10.
 */
#include "sim/race_script.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

namespace tachlyn::standin {
namespace {

constexpr std::size_t kLaps = kRaceLaps;
constexpr std::uint32_t kRaceStartMs = 1000;
// The paddock script fits its spectator's visit, 1000 to 3000 ms after the race, into this gap.
constexpr std::uint32_t kRestartAfterMs = 5000;   // from the last finisher to the restart
// The paddock script's clear and joins, 200 and 400 ms after the second restart, have to fit in
// here, as the cycle ends after this time.
constexpr std::uint32_t kSessionAfterMs = 1000;   // from a restart to the next session
constexpr std::uint32_t kQualifyingGapMs = 2000;  // qualifiers leave the pits one by one

using LapTimes = std::vector<std::array<std::uint32_t, kLaps>>;  // hundredths, by player index

// One race or qualifying session: when it starts and each driver's laps. Everything else about it
// follows from these.
struct Phase {
  RaceMode mode = RaceMode::Race;
  std::uint32_t start_ms = 0;
  LapTimes laps{};
  std::uint32_t end_ms = 0;  // when the last driver has finished

  // In the race all start together; in qualifying player 3 starts 6000 ms after player 0.
  [[nodiscard]] std::uint32_t DriverStart(std::size_t i) const {
    return start_ms +
           (mode == RaceMode::Qualifying ? static_cast<std::uint32_t>(i) * kQualifyingGapMs : 0);
  }
  // The laps are added in hundredths and multiplied by 10 to give milliseconds.
  [[nodiscard]] std::uint32_t FinishMs(std::size_t i) const {
    return DriverStart(i) + 10 * std::accumulate(laps[i].begin(), laps[i].end(), std::uint32_t{0});
  }
};

// One cycle: race, restart, qualifying, restart. It is not changed once made.
struct Plan {
  Phase race;
  Phase qualifying;
  CycleTimes times;
  std::vector<RaceEvent> events;  // times within the cycle, in order
};

// The field's cars lap quicker than the scripted five, each a little slower than the one before.
std::uint32_t FieldPace(std::uint32_t i, std::uint32_t quickest) {
  // Needs an i of at least kScriptedDrivers, since the subtraction is unsigned. Even the last of
  // 48 players, at 2100 + 3 * 42 = 2226, has a quicker race pace than the first scripted driver's
  // 2250.
  return quickest + 3 * (i - kScriptedDrivers);
}

// The remainder varies the laps by 0 to 44 hundredths without any randomness. Player 1 has a pace
// of 2250 + 37 = 2287, and his first lap adds 3 * 11, which makes 2320, or 23.2 s.
LapTimes RaceLaps(std::uint8_t players) {
  LapTimes laps(players);
  for (std::uint32_t i = 0; i < players; ++i) {
    const std::uint32_t pace = i < kScriptedDrivers ? 2250 + 37 * i : FieldPace(i, 2100);
    for (std::uint32_t k = 0; k < kLaps; ++k)
      laps[i][k] = pace + (k * 7 + i * 3) % 5 * 11;
  }
  return laps;
}

LapTimes QualifyingLaps(std::uint8_t players) {
  LapTimes laps(players);
  for (std::uint32_t i = 0; i < players; ++i) {
    const std::uint32_t pace =
        i < kScriptedDrivers ? 2200 + 29 * ((i + 2) % 5) : FieldPace(i, 2050);
    for (std::uint32_t k = 0; k < kLaps; ++k)
      laps[i][k] = pace + (k * 5 + i) % 4 * 13;
  }
  return laps;
}

// Appends the events driver by driver, so they are not in time order until WithResults sorts them.
void AddTimingEvents(const Phase& phase, std::vector<RaceEvent>& events) {
  for (std::size_t i = 0; i < phase.laps.size(); ++i) {
    std::uint32_t lap_start = phase.DriverStart(i);
    std::uint32_t driven = 0;  // hundredths
    std::uint16_t laps_done = 0;
    for (const std::uint32_t lap : phase.laps[i]) {
      for (std::size_t s = 0; s < kSplitShares.size(); ++s) {
        // Cut to whole hundredths first, and the event's moment is computed from the cut value, so
        // the announced time and the moment agree. A split counts from the start of its lap, not
        // from the split before.
        const auto split = static_cast<std::uint32_t>(lap * kSplitShares[s]);
        events.push_back({.at_ms = lap_start + split * 10,
                          .kind = RaceEvent::Kind::Split,
                          .player_index = static_cast<std::uint8_t>(i),
                          .split = static_cast<std::uint8_t>(s + 1),
                          .time = split,
                          .elapsed = driven + split,
                          .laps_done = laps_done});
      }
      lap_start += lap * 10;
      driven += lap;
      // Counted before the Lap event is made, so that event includes the lap just finished, while
      // the splits above carry the count before it.
      ++laps_done;
      events.push_back({.at_ms = lap_start,
                        .kind = RaceEvent::Kind::Lap,
                        .player_index = static_cast<std::uint8_t>(i),
                        .time = lap,
                        .elapsed = driven,
                        .laps_done = laps_done});
    }
  }
}

// A result row as the simulator announces it: the row's place, then a state with the new count.
void AddResult(std::uint32_t at, std::vector<ResultRow>& rows, const ResultRow& row,
               std::vector<RaceEvent>& out) {
  // A player has at most one row. The old one goes first, so the index below is a place in the
  // list without it; ResultsAt repeats the same two steps.
  std::erase_if(rows, [&](const ResultRow& r) { return r.player_index == row.player_index; });
  // The first row that is strictly slower, so equal times keep the earlier row ahead. With 2200
  // and 2250 in the list, a row of 2240 gets index 1.
  const auto place =
      std::find_if(rows.begin(), rows.end(), [&](const ResultRow& r) { return row.time < r.time; });
  // Taken before the insertion, which makes the iterator invalid.
  const auto index = static_cast<std::uint8_t>(place - rows.begin());
  rows.insert(place, row);
  out.push_back({.at_ms = at, .kind = RaceEvent::Kind::Result, .result_index = index, .row = row});
  out.push_back({.at_ms = at, .kind = RaceEvent::Kind::State});
}

// Derives the result rows from the laps: a finisher's race time, or a qualifier's new best lap.
std::vector<RaceEvent> WithResults(const Plan& plan, std::vector<RaceEvent> timing) {
  // Stable, so drivers crossing the line in the same millisecond are handled in player order.
  std::stable_sort(timing.begin(), timing.end(),
                   [](const RaceEvent& a, const RaceEvent& b) { return a.at_ms < b.at_ms; });
  std::vector<RaceEvent> out;
  std::vector<ResultRow> rows;
  const std::size_t players = plan.race.laps.size();
  std::vector<std::uint32_t> total(players);
  std::vector<std::uint16_t> laps_done(players);
  std::vector<std::uint32_t> best(players);
  for (const RaceEvent& event : timing) {
    out.push_back(event);
    // Only the rows are emptied here; the drivers' counts start again at their first qualifying
    // lap, below.
    if (event.kind == RaceEvent::Kind::Restart) rows.clear();
    if (event.kind != RaceEvent::Kind::Lap) continue;
    const std::size_t i = event.player_index;
    // No race lap can fall after the first restart, because that comes 5000 ms after the last
    // finisher.
    const bool qualifying = event.at_ms > plan.times.first_restart_ms;
    // A full count in qualifying can only be left over from the race: a driver's last qualifying
    // lap fills it again, but no lap follows that one in the cycle.
    if (qualifying && laps_done[i] == kLaps) {  // the race is over: qualifying counts anew
      laps_done[i] = 0;
      total[i] = 0;
      best[i] = 0;
    }
    ++laps_done[i];
    total[i] += event.time;
    // A best of 0 stands for no lap yet, so the first lap of a session always counts as the best.
    const bool new_best = best[i] == 0 || event.time < best[i];
    if (new_best) best[i] = event.time;
    if (qualifying && new_best) {
      // Measured from the start of the session, not of the driver, so it includes his wait in the
      // pits.
      const std::uint32_t session_time = (event.at_ms - plan.qualifying.start_ms) / 10;
      AddResult(event.at_ms, rows,
                {event.player_index, event.time, laps_done[i], total[i], best[i], session_time},
                out);
    } else if (!qualifying && laps_done[i] == kLaps) {
      // Finishers are ranked by their arrival: every later one has a larger race time.
      AddResult(event.at_ms, rows,
                {event.player_index, total[i], laps_done[i], total[i], best[i], total[i]}, out);
    }
  }
  return out;
}

// The order matters: each step needs the times set before it. The race's end gives the first
// restart, that gives the start of qualifying, and its end gives the second restart and the length
// of the cycle. WithResults reads these times from the plan, so it comes last.
Plan MakePlan(std::uint8_t players) {
  Plan plan;
  plan.race = {RaceMode::Race, kRaceStartMs, RaceLaps(players)};
  for (std::size_t i = 0; i < players; ++i) {
    plan.race.end_ms = std::max(plan.race.end_ms, plan.race.FinishMs(i));
  }
  CycleTimes& times = plan.times;
  times.race_over_ms = plan.race.end_ms;
  times.first_restart_ms = plan.race.end_ms + kRestartAfterMs;
  times.qualifying_start_ms = times.first_restart_ms + kSessionAfterMs;
  plan.qualifying = {RaceMode::Qualifying, times.qualifying_start_ms, QualifyingLaps(players)};
  times.qualifying_done_ms.resize(players);
  for (std::size_t i = 0; i < players; ++i) {
    times.qualifying_done_ms[i] = plan.qualifying.FinishMs(i);
    plan.qualifying.end_ms = std::max(plan.qualifying.end_ms, times.qualifying_done_ms[i]);
  }
  times.second_restart_ms = plan.qualifying.end_ms + kRestartAfterMs;
  // The next race starts kRaceStartMs into the next cycle, so 2000 ms pass between the second
  // restart and that start.
  times.cycle_ms = times.second_restart_ms + kSessionAfterMs;

  std::vector<RaceEvent> timing = {
      {.at_ms = plan.race.start_ms, .kind = RaceEvent::Kind::State},
      {.at_ms = times.first_restart_ms,
       .kind = RaceEvent::Kind::Restart,
       .mode = RaceMode::Qualifying},
      {.at_ms = plan.qualifying.start_ms, .kind = RaceEvent::Kind::State},
      {.at_ms = times.second_restart_ms, .kind = RaceEvent::Kind::Restart},
  };
  AddTimingEvents(plan.race, timing);
  AddTimingEvents(plan.qualifying, timing);
  plan.events = WithResults(plan, std::move(timing));
  return plan;
}

// The plan of a grid, made when first asked for (the stand-in runs on one thread).
const Plan& ThePlan(std::uint8_t players) {
  static std::array<std::unique_ptr<const Plan>, kMostPlayers + 1> plans;
  // A size outside the range gets the plan of the nearest one: 0 players are treated as the
  // scripted five. The pointer keeps the Plan in place, so the returned reference stays valid.
  const std::uint8_t size = std::clamp(players, kScriptedDrivers, kMostPlayers);
  if (!plans[size]) plans[size] = std::make_unique<const Plan>(MakePlan(size));
  return *plans[size];
}

std::uint32_t InCycle(const Plan& plan, std::uint32_t ms) { return ms % plan.times.cycle_ms; }

bool InQualifying(const Plan& plan, std::uint32_t t) {
  return t >= plan.qualifying.start_ms && t < plan.times.second_restart_ms;
}

// The race's phase also covers the pauses around qualifying. There t is past every finish, so the
// drivers stand on the finish line until qualifying or the next cycle starts.
const Phase& PhaseAt(const Plan& plan, std::uint32_t t) {
  return InQualifying(plan, t) ? plan.qualifying : plan.race;
}

// Owns the text of a field driver's names.
struct FieldDriver {
  std::string user_name;
  std::string player_name;
  std::string_view car = kRaceCar;
};

// The first of the field, named in the code page each name's escape switches to (^C Cyrillic,
// ^E Central European, ^J Shift-JIS, whose trail byte of "タ" reads as a caret), with colour
// codes and escaped characters: Алексей "Волков", Łukasz Żółć*, タロウ|山田.
const std::array<FieldDriver, 3> kFromAbroad = {{
    {"aleksei", "^C^3\xC0\xEB\xE5\xEA\xF1\xE5\xE9 ^t\xC2\xEE\xEB\xEA\xEE\xE2^t", kModCar},
    {"lukasz", "^E^1\xA3ukasz ^7\xAF\xF3\xB3\xE6^a", kModCar},
    {"taro",
     "^J\x83^\x83\x8D\x83"
     "E^v\x8ER\x93"
     "c",
     kModCar},
}};

// The field's names, made once so that a Driver can point into them.
const std::array<Driver, kMostPlayers>& AllDrivers() {
  // Has to be set up before the drivers below, which are built from it. The entries of the
  // scripted five stay empty, as those drivers come from kDrivers.
  static const std::array<FieldDriver, kMostPlayers> names = [] {
    std::array<FieldDriver, kMostPlayers> made;
    std::copy(kFromAbroad.begin(), kFromAbroad.end(), made.begin() + kScriptedDrivers);
    for (std::size_t i = kScriptedDrivers + kFromAbroad.size(); i < kMostPlayers; ++i) {
      // Numbered from 1 with two digits: index 8 is "field09", index 9 "field10".
      const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
      made[i] = {"field" + number, "^7Field Car " + number};
    }
    return made;
  }();
  static const std::array<Driver, kMostPlayers> drivers = [] {
    std::array<Driver, kMostPlayers> made{};
    for (std::size_t i = 0; i < kMostPlayers; ++i) {
      made[i] = i < kScriptedDrivers
                    ? kDrivers[i]
                    : Driver{names[i].user_name, names[i].player_name,
                             static_cast<std::uint8_t>(kDrivers[0].player_id + i), names[i].car};
    }
    return made;
  }();
  return drivers;
}

struct Progress {
  std::uint16_t laps_done = 0;
  double share = 0;  // of the current lap
};

// Takes whole laps off the time since the driver's start until the rest falls inside one. In a
// first lap of 2320 hundredths, 11600 ms after the start, the share is 11600 / 23200 = 0.5 with no
// laps done.
Progress ProgressAt(const Phase& phase, std::size_t i, std::uint32_t t) {
  Progress progress;
  // Before the start there is no progress; without this return the unsigned subtraction below
  // would wrap to a huge time.
  if (t < phase.DriverStart(i)) return progress;
  std::uint32_t into = t - phase.DriverStart(i);
  for (const std::uint32_t lap : phase.laps[i]) {
    // At exactly the end of a lap the lap counts as done and the share is 0, in the same
    // millisecond as its Lap event.
    if (into < lap * 10) {
      progress.share = static_cast<double>(into) / (lap * 10.0);
      return progress;
    }
    into -= lap * 10;
    ++progress.laps_done;
  }
  return progress;  // finished: waits on the finish line
}

}  // namespace

// Throws std::out_of_range for an index of kMostPlayers or above.
const Driver& DriverOf(std::uint8_t player_index) { return AllDrivers().at(player_index); }

// Events at from_ms are left out and those at to_ms included, so calls that follow on from each
// other repeat and lose none. The range may span several cycles.
std::vector<RaceEvent> RaceEventsBetween(std::uint32_t from_ms, std::uint32_t to_ms,
                                         std::uint8_t players) {
  const Plan& plan = ThePlan(players);
  std::vector<RaceEvent> out;
  for (std::uint32_t cycle_start = from_ms - from_ms % plan.times.cycle_ms; cycle_start <= to_ms;
       cycle_start += plan.times.cycle_ms) {
    // A copy: the plan's events keep their times within the cycle.
    for (RaceEvent event : plan.events) {
      event.at_ms += cycle_start;
      if (event.at_ms > from_ms && event.at_ms <= to_ms) out.push_back(event);
    }
  }
  return out;
}

const CycleTimes& TimesOfCycle(std::uint8_t players) { return ThePlan(players).times; }

// Plays the cycle's Result events again up to t. Their indexes only fit if each one is applied in
// order to the list the earlier ones left.
std::vector<ResultRow> ResultsAt(std::uint32_t ms, std::uint8_t players) {
  const Plan& plan = ThePlan(players);
  const std::uint32_t t = InCycle(plan, ms);
  std::vector<ResultRow> rows;
  for (const RaceEvent& event : plan.events) {
    // Relies on the plan's events being in time order.
    if (event.at_ms > t) break;
    if (event.kind == RaceEvent::Kind::Restart) rows.clear();
    if (event.kind != RaceEvent::Kind::Result) continue;
    std::erase_if(rows,
                  [&](const ResultRow& r) { return r.player_index == event.row.player_index; });
    rows.insert(rows.begin() + event.result_index, event.row);
  }
  return rows;
}

SessionState RaceStateAt(std::uint32_t ms, std::uint8_t players) {
  const Plan& plan = ThePlan(players);
  SessionState state;
  state.mode = InQualifying(plan, InCycle(plan, ms)) ? RaceMode::Qualifying : RaceMode::Race;
  // The whole grid, also while the paddock script has players out of the race.
  state.player_total = static_cast<std::uint8_t>(plan.race.laps.size());
  state.result_total = static_cast<std::uint8_t>(ResultsAt(ms, players).size());
  return state;
}

std::vector<NodeEntry> NodesAt(std::uint32_t ms, std::uint8_t players) {
  const Plan& plan = ThePlan(players);
  const std::uint32_t t = InCycle(plan, ms);
  const Phase& phase = PhaseAt(plan, t);
  std::vector<NodeEntry> nodes(phase.laps.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Progress progress = ProgressAt(phase, i, t);
    // The share is below 1, so this stays below kNodeCount.
    const auto along = static_cast<std::uint32_t>(progress.share * kNodeCount);
    // Gives the driver's first id; the ids after a clear are known only to PlayerIdAt. The lap is
    // the one being driven, 1 even before the start. A lap begins at the finish node, so the node
    // number wraps around within it.
    nodes[i] = {DriverOf(static_cast<std::uint8_t>(i)).player_id,
                static_cast<std::uint16_t>(progress.laps_done + 1),
                static_cast<std::uint16_t>((kFinishNode + along) % kNodeCount), progress.share};
  }
  return nodes;
}

// Orders by distance driven, in qualifying as well, where ResultsAt ranks by best lap instead.
std::vector<std::uint8_t> RunningOrderAt(std::uint32_t ms, std::uint8_t players) {
  const Plan& plan = ThePlan(players);
  const std::uint32_t t = InCycle(plan, ms);
  const Phase& phase = PhaseAt(plan, t);
  std::vector<std::uint8_t> order(phase.laps.size());
  std::iota(order.begin(), order.end(), std::uint8_t{0});
  const auto key = [&](std::size_t i) {
    const Progress p = ProgressAt(phase, i, t);
    // Finishers keep their order of arrival: the earlier finisher is ahead.
    const double finished =
        p.laps_done == kLaps ? -static_cast<double>(phase.FinishMs(i)) * 1e-9 : 0;
    // The last term is tiny and only separates drivers with all laps done: a finish at 120000 ms
    // takes off 0.00012, one at 121000 ms 0.000121, so the earlier one has the larger key.
    return p.laps_done + p.share + finished;
  };
  // Stable, so drivers level with each other, such as all of them before the start, stay in player
  // order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint8_t a, std::uint8_t b) { return key(a) > key(b); });
  return order;
}

}  // namespace tachlyn::standin
