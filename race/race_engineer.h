// The race engineer: for the viewed car, the live delta to its best lap and to the session's best,
// the gaps to the cars ahead and behind in the running order with their trend over the last lap,
// and the fuel to the finish. Fed by today's typed race packets and the gauge record's fuel.
//
// Each car's path is the trail of its IS_MCI samples: a time (the caller's clock, in ms), the
// X/Y on the map and the node relative to the finish line. The time a car was at a point is read
// off its trail by projecting the point onto the segment between two samples, so a delta or a gap
// is as exact as the positions are, not as coarse as the interval of the samples. Without IS_MCI
// only what the timing lines tell is shown: the delta at the line and the gaps at the last split
// or line both cars passed; the rest stays empty.
//
// Everything is kept in buffers sized once: nothing is allocated per packet.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "link/today/race_packets.h"

namespace tachlyn {

struct EngineerReadings {
  std::optional<std::int32_t> Delta;         // ms: live, the last lap's at the line; + slower
  std::optional<std::int32_t> LastLapDelta;  // ms: the last lap's time minus the best before it
  std::optional<std::int32_t> SessionDelta;  // ms: live, to the session's best lap where seen
  std::optional<std::int32_t> GapAhead;      // ms since the car ahead passed where this one is
  std::optional<std::int32_t> GapBehind;     // ms until the car behind reaches it
  std::optional<std::int32_t> TrendAhead;    // tenths per lap: negative closing, positive away
  std::optional<std::int32_t> TrendBehind;
  std::optional<float> FuelPerLap;      // share of the tank
  std::optional<float> LapsOnFuel;      // laps left on the fuel in the tank
  std::optional<float> FuelToFinish;    // share of the tank the rest of the race needs
  std::optional<int> FuelToAddPercent;  // whole per cent of the tank, as the pit menu counts
  friend bool operator==(const EngineerReadings&, const EngineerReadings&) = default;
};

class RaceEngineer {
 public:
  static constexpr int kMostCars = 48;
  static constexpr int kMostNodes = 2048;
  // Samples of one lap: at 10 a second, a lap of five minutes.
  static constexpr std::size_t kLapSamples = 3000;

  RaceEngineer();

  void Rst(const today::Rst& packet);
  void View(std::uint8_t plid);
  void Mci(const today::Mci& packet, std::int64_t now_ms);
  void Nlp(const today::Nlp& packet);
  void Lap(const today::Lap& packet, std::int64_t now_ms);
  void Spx(const today::Spx& packet);
  void Pla(const today::Pla& packet);
  // A reset or a return to the pits cuts the lap short.
  void CutLap(std::uint8_t plid);
  void Pll(std::uint8_t plid);
  // The fuel left in the viewed car, a share of the tank, from the gauge record.
  void GaugeFuel(float share);
  // A new race or a silent simulator: every car and best is forgotten.
  void Clear();

  [[nodiscard]] const EngineerReadings& Readings() const { return readings_; }

 private:
  struct Sample {
    std::int32_t t = 0;  // ms on the engineer's clock
    float x = 0;         // m
    float y = 0;
    std::uint16_t node = 0;  // relative to the finish line
  };
  // The samples of one lap, from the last sample before its line.
  struct Trail {
    std::vector<Sample> samples;
    std::int32_t start = 0;  // ms: the lap's line
    std::uint16_t lap = 0;   // the lap, counted as IS_MCI's Lap
    bool from_line = false;  // started at a line seen
    bool complete = false;   // from a line seen, with no hole, jump or cut
    [[nodiscard]] std::span<const Sample> View() const { return samples; }
  };
  struct Best {
    Trail trail;
    std::uint32_t ltime = 0;  // ms, 0 none
  };
  // A timing point passed: a lap line or a split.
  struct Stage {
    std::int32_t code = -1;  // laps done * 4 + split (0 the line)
    std::uint32_t etime = 0;
  };
  static constexpr std::size_t kStages = 8;
  static constexpr std::size_t kFuelLaps = 5;
  struct Car {
    std::uint8_t plid = 0;  // 0: a free slot
    std::uint8_t position = 0;
    std::uint16_t laps_done = 0;
    std::uint32_t etime = 0;     // ms at the last lap line
    std::uint8_t num_stops = 0;  // at the last lap line
    bool in_pit_lane = false;
    bool lap_cut = false;   // the lap in progress was cut short (pits, reset, IS_PLP)
    std::int32_t seen = 0;  // ms: the car's last IS_MCI
    std::array<std::uint32_t, 3> ltimes{};  // the last laps after the first, for the mean
    std::size_t ltime_count = 0;
    std::uint32_t best_line = 0;  // ms: the best lap not cut short, 0 none
    // The last line, for the lap's trail, which may end before or after IS_LAP comes.
    std::uint16_t line_laps = 0;
    std::uint32_t line_ltime = 0;
    bool line_clean = false;
    bool line_taken = true;
    std::optional<std::int32_t> line_at;  // when IS_LAP came before the trail crossed the line
    std::array<Stage, kStages> stages{};
    std::size_t next_stage = 0;
    Trail now;
    Trail last;
    Best best;
  };
  // The gap a lap ago at the same node, for the trend.
  struct GapMark {
    std::int32_t gap = 0;
    std::uint8_t plid = 0;
    std::uint16_t lap = 0;
  };

  Car* CarOf(std::uint8_t plid);
  Car* NewCar(std::uint8_t plid);
  void Record(Car& car, const today::CompCar& entry, std::int32_t t);
  static std::optional<double> TimeAt(std::span<const Sample> samples, const Sample& at);
  void TakeBest(Car& car);
  void ViewedLine(const Car& car, const today::Lap& packet);
  void StageGaps();
  void LiveFigures();
  [[nodiscard]] const Car* ByPosition(int position) const;
  [[nodiscard]] std::optional<int> LapsToGo() const;
  void FuelFigures();
  [[nodiscard]] std::uint16_t RelativeNode(std::uint16_t node) const;

  std::vector<Car> cars_;
  std::array<std::uint8_t, 256> slot_{};  // by PLID: the slot + 1, 0 none
  Best session_best_;
  std::uint32_t session_line_best_ = 0;  // ms: the best lap not cut short of any car, 0 none
  std::array<GapMark, kMostNodes> ahead_marks_{};
  std::array<GapMark, kMostNodes> behind_marks_{};
  std::optional<std::int64_t> epoch_;
  std::uint16_t num_nodes_ = 0;
  std::uint16_t finish_ = 0;
  std::uint8_t race_laps_ = 0;
  std::uint8_t view_ = 0;
  std::int32_t last_mci_ = 0;
  bool mci_seen_ = false;
  // The viewed car's fuel.
  std::optional<float> fuel_now_;
  std::optional<float> fuel_at_line_;
  std::array<float, kFuelLaps> fuel_laps_{};
  std::size_t fuel_lap_count_ = 0;
  std::size_t next_fuel_lap_ = 0;
  std::optional<int> laps_to_go_;
  EngineerReadings readings_;
};

}  // namespace tachlyn
