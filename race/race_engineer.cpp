#include "race/race_engineer.h"

#include <algorithm>
#include <cmath>

namespace tachlyn {
namespace {

// Samples closer than this add nothing to a trail of positions.
constexpr std::int32_t kSampleSpacingMs = 40;
// A longer silence leaves a hole in the trail: its lap is no best.
constexpr std::int32_t kHoleMs = 1000;
// IS_MCI older than this no longer stands for the cars: the timing lines take over.
constexpr std::int32_t kStaleMs = 1500;
// A point further than this from a trail is not on that car's path (the pit lane, a spin).
constexpr float kOffPathMetres = 25.0F;
// A node this far back is a reset or a car driven backwards.
constexpr int kJumpBackNodes = 8;

std::int32_t Rounded(double ms) { return static_cast<std::int32_t>(std::lround(ms)); }

// A change of gap in ms as tenths of a second.
std::int32_t Tenths(std::int32_t ms) { return static_cast<std::int32_t>(std::lround(ms / 100.0)); }

struct Hit {
  double t = 0;
  float distance = 0;
};

}  // namespace

// The time the trail passed the point nearest to `at`, around its node, from the projection of
// the point onto the segment between two samples.
std::optional<double> RaceEngineer::TimeAt(std::span<const Sample> samples, const Sample& at) {
  if (samples.size() < 2) return std::nullopt;
  const int low = std::max(0, at.node - 1);
  const auto first = std::partition_point(samples.begin() + 1, samples.end(),
                                          [low](const Sample& s) { return s.node < low; });
  std::optional<Hit> best;
  for (auto i = static_cast<std::size_t>(first - samples.begin()) - 1;
       i + 1 < samples.size() && samples[i].node <= at.node + 1; ++i) {
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float u = length2 > 0
                        ? std::clamp(((at.x - a.x) * dx + (at.y - a.y) * dy) / length2, 0.0F, 1.0F)
                        : 0.0F;
    const float distance = std::hypot(a.x + u * dx - at.x, a.y + u * dy - at.y);
    if (!best || distance < best->distance) {
      best = Hit{a.t + static_cast<double>(u) * (b.t - a.t), distance};
    }
  }
  if (!best || best->distance > kOffPathMetres) return std::nullopt;
  return best->t;
}

RaceEngineer::RaceEngineer() : cars_(kMostCars) {
  for (Car& car : cars_) {
    car.now.samples.reserve(kLapSamples);
    car.last.samples.reserve(kLapSamples);
    car.best.trail.samples.reserve(kLapSamples);
  }
  session_best_.trail.samples.reserve(kLapSamples);
}

std::uint16_t RaceEngineer::RelativeNode(std::uint16_t node) const {
  if (num_nodes_ == 0) return 0;
  return static_cast<std::uint16_t>((node + num_nodes_ - finish_ % num_nodes_) % num_nodes_);
}

RaceEngineer::Car* RaceEngineer::CarOf(std::uint8_t plid) {
  const std::uint8_t slot = slot_[plid];
  return slot == 0 ? nullptr : &cars_[slot - 1U];
}

RaceEngineer::Car* RaceEngineer::NewCar(std::uint8_t plid) {
  if (plid == 0) return nullptr;
  if (Car* car = CarOf(plid)) return car;
  const auto free =
      std::find_if(cars_.begin(), cars_.end(), [](const Car& c) { return c.plid == 0; });
  if (free == cars_.end()) return nullptr;
  Car& car = *free;
  car.plid = plid;
  slot_[plid] = static_cast<std::uint8_t>(free - cars_.begin() + 1);
  return &car;
}

void RaceEngineer::Pll(std::uint8_t plid) {
  Car* car = CarOf(plid);
  if (car == nullptr) return;
  // The buffers stay, with their room, for the next car of the slot.
  Car fresh;
  fresh.now.samples.swap(car->now.samples);
  fresh.last.samples.swap(car->last.samples);
  fresh.best.trail.samples.swap(car->best.trail.samples);
  fresh.now.samples.clear();
  fresh.last.samples.clear();
  fresh.best.trail.samples.clear();
  *car = std::move(fresh);
  slot_[plid] = 0;
}

void RaceEngineer::Clear() {
  for (std::size_t plid = 1; plid < slot_.size(); ++plid)
    Pll(static_cast<std::uint8_t>(plid));
  session_best_.ltime = 0;
  session_best_.trail.samples.clear();
  session_line_best_ = 0;
  ahead_marks_ = {};
  behind_marks_ = {};
  epoch_.reset();
  mci_seen_ = false;
  fuel_at_line_.reset();
  fuel_lap_count_ = next_fuel_lap_ = 0;
  laps_to_go_.reset();
  readings_ = {};
}

void RaceEngineer::Rst(const today::Rst& packet) {
  const bool fits = packet.NumNodes <= kMostNodes;
  num_nodes_ = fits ? packet.NumNodes : 0;
  finish_ = packet.Finish;
  race_laps_ = packet.RaceLaps;
  if (!packet.Requested) Clear();
}

void RaceEngineer::View(std::uint8_t plid) {
  if (plid == view_) return;
  view_ = plid;
  // Another car's fuel and marks are not this one's.
  fuel_at_line_.reset();
  fuel_now_.reset();
  fuel_lap_count_ = next_fuel_lap_ = 0;
  ahead_marks_ = {};
  behind_marks_ = {};
  readings_ = {};
}

// One sample of a car. A new lap (IS_MCI's Lap counts on) starts a new trail, which keeps the last
// sample before the line so that the path across the line is on both trails.
void RaceEngineer::Record(Car& car, const today::CompCar& entry, std::int32_t t) {
  car.position = entry.Position;
  car.seen = t;
  Sample sample{t, static_cast<float>(entry.X / today::mci::kUnitsPerMetre),
                static_cast<float>(entry.Y / today::mci::kUnitsPerMetre), RelativeNode(entry.Node)};
  Trail& now = car.now;
  if (now.samples.empty()) {
    now.start = t;
    now.lap = entry.Lap;
    now.from_line = now.complete = false;
    now.samples.push_back(sample);
    return;
  }
  const Sample& previous = now.samples.back();
  if (entry.Lap != now.lap) {
    // The line lies between the two samples: its time is where the nodes put it, unless IS_LAP
    // came first and told it.
    const bool seen_line = entry.Lap == now.lap + 1 && t - previous.t <= kHoleMs;
    const double span = num_nodes_ - previous.node + sample.node;
    const double share = span > 0 ? (num_nodes_ - previous.node) / span : 0.5;
    const std::int32_t line = car.line_at.value_or(Rounded(previous.t + share * (t - previous.t)));
    car.line_at.reset();
    std::swap(car.last, car.now);
    Trail& last = car.last;
    last.complete = last.complete && seen_line;
    if (last.samples.size() < kLapSamples) {
      Sample across = sample;
      across.node = num_nodes_;
      last.samples.push_back(across);
    }
    Trail& fresh = car.now;
    fresh.samples.clear();
    fresh.start = line;
    fresh.lap = entry.Lap;
    fresh.from_line = seen_line;
    fresh.complete = seen_line && !car.in_pit_lane;
    Sample before = last.samples[last.samples.size() - 2];
    before.node = 0;
    fresh.samples.push_back(before);
    fresh.samples.push_back(sample);
    TakeBest(car);
    return;
  }
  if (t - previous.t < kSampleSpacingMs) return;
  if (t - previous.t > kHoleMs || sample.node + kJumpBackNodes < previous.node ||
      now.samples.size() == kLapSamples) {
    now.complete = false;
  }
  if (now.samples.size() < kLapSamples) now.samples.push_back(sample);
}

void RaceEngineer::Mci(const today::Mci& packet, std::int64_t now_ms) {
  if (num_nodes_ == 0) return;  // the path is not known before IS_RST
  if (!epoch_) epoch_ = now_ms;
  const auto t = static_cast<std::int32_t>(now_ms - *epoch_);
  for (const today::CompCar& entry : packet.Cars()) {
    Car* car = NewCar(entry.Plid);
    if (car == nullptr) continue;
    Record(*car, entry, t);
  }
  mci_seen_ = true;
  last_mci_ = t;
  LiveFigures();
}

void RaceEngineer::Nlp(const today::Nlp& packet) {
  for (const today::NodeLap& entry : packet.Entries()) {
    if (Car* car = NewCar(entry.Plid)) car->position = entry.Position;
  }
}

// The lap is a best when it was not cut short and is not the first (a standing start); its trail
// stands for it when the trail saw the whole lap. The trail of a lap may end after IS_LAP comes.
void RaceEngineer::TakeBest(Car& car) {
  if (car.line_taken || car.last.lap != car.line_laps) return;
  car.line_taken = true;
  if (!car.line_clean) return;
  const std::uint32_t ltime = car.line_ltime;
  const bool trail = car.last.complete;
  const auto take = [&](Best& best) {
    best.ltime = trail ? ltime : 0;
    if (!trail) return;
    best.trail.samples.assign(car.last.samples.begin(), car.last.samples.end());
    best.trail.start = car.last.start;
  };
  if (car.best_line == ltime) take(car.best);
  if (session_line_best_ == ltime) take(session_best_);
}

void RaceEngineer::Lap(const today::Lap& packet, std::int64_t now_ms) {
  Car* car = NewCar(packet.Plid);
  if (car == nullptr) return;
  const bool first = packet.LapsDone <= 1;
  const bool pitted = packet.NumStops != car->num_stops || car->in_pit_lane;
  const bool clean = !first && !pitted && !car->lap_cut;
  const std::uint32_t best_before = car->best_line;
  if (clean && (car->best_line == 0 || packet.LTime < car->best_line)) {
    car->best_line = packet.LTime;
  }
  if (clean && (session_line_best_ == 0 || packet.LTime < session_line_best_)) {
    session_line_best_ = packet.LTime;
  }
  if (!first) {
    std::shift_right(car->ltimes.begin(), car->ltimes.end(), 1);
    car->ltimes[0] = packet.LTime;
    car->ltime_count = std::min(car->ltime_count + 1, car->ltimes.size());
  }
  car->line_laps = packet.LapsDone;
  car->line_ltime = packet.LTime;
  car->line_clean = clean;
  car->line_taken = false;
  car->laps_done = packet.LapsDone;
  car->etime = packet.ETime;
  car->num_stops = packet.NumStops;
  car->lap_cut = car->in_pit_lane;
  car->stages[car->next_stage] = {packet.LapsDone * 4, packet.ETime};
  car->next_stage = (car->next_stage + 1) % kStages;
  // IS_LAP comes as the car crosses: its time is the line's, of the trail that starts there, or
  // of the one the next sample starts.
  if (epoch_) {
    const auto t = static_cast<std::int32_t>(now_ms - *epoch_);
    if (car->now.lap == packet.LapsDone + 1) car->now.start = t;
    if (car->now.lap == packet.LapsDone) car->line_at = t;
    if (t - last_mci_ > kStaleMs) mci_seen_ = false;
  }
  TakeBest(*car);
  if (packet.Plid == view_) {
    readings_.LastLapDelta.reset();
    if (best_before != 0) {
      readings_.LastLapDelta =
          static_cast<std::int32_t>(packet.LTime) - static_cast<std::int32_t>(best_before);
    }
    readings_.Delta = readings_.LastLapDelta;
    ViewedLine(*car, packet);
  }
  laps_to_go_ = LapsToGo();
  FuelFigures();
  StageGaps();
}

void RaceEngineer::Spx(const today::Spx& packet) {
  Car* car = NewCar(packet.Plid);
  if (car == nullptr) return;
  const int split = std::clamp<int>(packet.Split, 1, 3);
  car->stages[car->next_stage] = {(car->laps_done) * 4 + split, packet.ETime};
  car->next_stage = (car->next_stage + 1) % kStages;
  StageGaps();
}

void RaceEngineer::Pla(const today::Pla& packet) {
  Car* car = CarOf(packet.Plid);
  if (car == nullptr) return;
  if (packet.Fact == today::pla::kEnter) car->in_pit_lane = true;
  if (packet.Fact == today::pla::kExit) car->in_pit_lane = false;
  CutLap(packet.Plid);
}

void RaceEngineer::CutLap(std::uint8_t plid) {
  Car* car = CarOf(plid);
  if (car == nullptr) return;
  car->lap_cut = true;
  car->now.complete = false;
}

void RaceEngineer::GaugeFuel(float share) {
  fuel_now_ = share;
  const auto per_lap = readings_.FuelPerLap;
  readings_.LapsOnFuel.reset();
  if (per_lap && *per_lap > 0) readings_.LapsOnFuel = share / *per_lap;
}

// The viewed car at its line: the fuel of the lap counts when the lap was green, neither the
// first nor one in the pits.
void RaceEngineer::ViewedLine(const Car& car, const today::Lap& packet) {
  std::optional<float> fuel = fuel_now_;
  if (packet.Fuel200 != today::kFuelNotShown && packet.Fuel200 != 0) {
    fuel = packet.Fuel200 / 200.0F;
  }
  if (fuel && fuel_at_line_ && car.line_clean) {
    const float used = *fuel_at_line_ - *fuel;
    if (used > 0) {
      fuel_laps_[next_fuel_lap_] = used;
      next_fuel_lap_ = (next_fuel_lap_ + 1) % kFuelLaps;
      fuel_lap_count_ = std::min(fuel_lap_count_ + 1, kFuelLaps);
    }
  }
  fuel_at_line_ = fuel;
}

// A car that IS_MCI no longer names (it left with its connection, the race was cleared) keeps
// its last place, which another car now holds: only cars of the last IS_MCI count while they
// come.
const RaceEngineer::Car* RaceEngineer::ByPosition(int position) const {
  if (position <= 0) return nullptr;
  const auto it = std::find_if(cars_.begin(), cars_.end(), [&](const Car& c) {
    const bool current = !mci_seen_ || c.seen + kStaleMs >= last_mci_;
    return c.plid != 0 && c.position == position && current;
  });
  return it == cars_.end() ? nullptr : &*it;
}

// The laps the viewed car still drives: those the leader has to go, for the car ahead of it on
// the track finishes one line before it. A timed race ends at the leader's first line after the
// time, at the leader's mean lap.
std::optional<int> RaceEngineer::LapsToGo() const {
  if (race_laps_ == 0) return std::nullopt;  // practice
  const auto leader = std::max_element(cars_.begin(), cars_.end(), [](const Car& a, const Car& b) {
    if (a.plid == 0 || b.plid == 0) return a.plid == 0 && b.plid != 0;
    return a.laps_done != b.laps_done ? a.laps_done < b.laps_done : a.etime > b.etime;
  });
  if (leader == cars_.end() || leader->plid == 0) return std::nullopt;
  if (race_laps_ < today::rst::kFirstHours) {
    const int laps = race_laps_ < today::rst::kLapsInTens
                         ? race_laps_
                         : (race_laps_ - today::rst::kLapsInTens) * 10 + today::rst::kLapsInTens;
    return std::max(0, laps - leader->laps_done);
  }
  if (race_laps_ > today::rst::kLastHours || leader->ltime_count == 0) return std::nullopt;
  const double race_ms = (race_laps_ - today::rst::kFirstHours + 1) * 3600000.0;
  double mean = 0;
  for (std::size_t i = 0; i < leader->ltime_count; ++i)
    mean += leader->ltimes[i];
  mean /= static_cast<double>(leader->ltime_count);
  const double left = race_ms - leader->etime;
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left / mean));
}

void RaceEngineer::FuelFigures() {
  readings_.FuelPerLap.reset();
  readings_.LapsOnFuel.reset();
  readings_.FuelToFinish.reset();
  readings_.FuelToAddPercent.reset();
  if (fuel_lap_count_ == 0) return;
  float sum = 0;
  for (std::size_t i = 0; i < fuel_lap_count_; ++i)
    sum += fuel_laps_[i];
  const float per_lap = sum / static_cast<float>(fuel_lap_count_);
  readings_.FuelPerLap = per_lap;
  if (fuel_now_) readings_.LapsOnFuel = *fuel_now_ / per_lap;
  if (!laps_to_go_ || !fuel_at_line_) return;
  const float needed = static_cast<float>(*laps_to_go_) * per_lap;
  readings_.FuelToFinish = needed;
  const float short_by = std::max(0.0F, needed - *fuel_at_line_);
  readings_.FuelToAddPercent = static_cast<int>(std::ceil(short_by * 100.0F - 1e-3F));
}

// Without IS_MCI: the gaps at the last timing point the viewed car and the other passed.
void RaceEngineer::StageGaps() {
  const Car* viewed = CarOf(view_);
  if (mci_seen_ || viewed == nullptr) return;
  const auto gap = [](const Car& first, const Car& second) -> std::optional<std::int32_t> {
    // The latest stage of `second` that `first` passed too.
    std::optional<std::int32_t> found;
    std::int32_t latest = -1;
    for (const Stage& s : second.stages) {
      if (s.code <= latest) continue;
      for (const Stage& f : first.stages) {
        if (f.code == s.code && s.code >= 0) {
          latest = s.code;
          found = static_cast<std::int32_t>(s.etime) - static_cast<std::int32_t>(f.etime);
        }
      }
    }
    return found;
  };
  readings_.GapAhead.reset();
  readings_.GapBehind.reset();
  if (const Car* ahead = ByPosition(viewed->position - 1))
    readings_.GapAhead = gap(*ahead, *viewed);
  if (const Car* behind = ByPosition(viewed->position + 1)) {
    readings_.GapBehind = gap(*viewed, *behind);
  }
}

// With IS_MCI: the delta where the viewed car is now, and the gaps from the trails.
void RaceEngineer::LiveFigures() {
  Car* viewed = CarOf(view_);
  if (viewed == nullptr || viewed->now.samples.size() < 2) return;
  const Sample& here = viewed->now.samples.back();
  const double lap_time = here.t - viewed->now.start;
  // Against a best only while it is the best: a faster lap without a trail ends it.
  const auto delta_to = [&](const Best& best,
                            std::uint32_t line_best) -> std::optional<std::int32_t> {
    if (best.ltime == 0 || best.ltime != line_best || !viewed->now.from_line) return std::nullopt;
    const auto at = TimeAt(best.trail.View(), here);
    if (!at) return std::nullopt;
    return Rounded(lap_time - (*at - best.trail.start));
  };
  if (const auto delta = delta_to(viewed->best, viewed->best_line)) readings_.Delta = delta;
  readings_.SessionDelta = delta_to(session_best_, session_line_best_);

  const auto passed = [](const Car& car, const Sample& at) -> std::optional<double> {
    for (const Trail* trail : {&car.now, &car.last}) {
      const auto t = TimeAt(trail->View(), at);
      if (t && *t <= at.t) return t;
    }
    return std::nullopt;
  };
  // Against the gap at the first sample in the same node a lap ago; later samples in the node
  // keep the trend told at the first.
  const auto trend = [&](std::array<GapMark, kMostNodes>& marks, std::uint8_t plid,
                         std::int32_t gap, std::optional<std::int32_t>& shown) {
    GapMark& mark = marks[here.node];
    if (mark.plid == plid && mark.lap == viewed->now.lap) return;
    shown.reset();
    if (mark.plid == plid && mark.lap + 1 == viewed->now.lap) shown = Tenths(gap - mark.gap);
    mark = {gap, plid, viewed->now.lap};
  };
  readings_.GapAhead.reset();
  const Car* ahead = ByPosition(viewed->position - 1);
  if (ahead == nullptr) readings_.TrendAhead.reset();
  if (ahead != nullptr) {
    if (const auto t = passed(*ahead, here)) {
      readings_.GapAhead = Rounded(here.t - *t);
      trend(ahead_marks_, ahead->plid, *readings_.GapAhead, readings_.TrendAhead);
    }
  }
  readings_.GapBehind.reset();
  const Car* behind = ByPosition(viewed->position + 1);
  if (behind == nullptr || behind->now.samples.empty()) {
    readings_.TrendBehind.reset();
    return;
  }
  const Sample& there = behind->now.samples.back();
  if (const auto t = passed(*viewed, there)) {
    readings_.GapBehind = Rounded(there.t - *t);
    trend(behind_marks_, behind->plid, *readings_.GapBehind, readings_.TrendBehind);
  }
}

}  // namespace tachlyn
