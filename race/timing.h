// Lap and split timing: the arithmetic on PackedTime, and the LAP, SP1/SP2/SP3 and NLP packets
// that record each driver's times, lap and position along the lap.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "link/insim_packets.h"
#include "race/race_state.h"

namespace tachlyn {

constexpr std::int32_t TimeToHundredths(PackedTime t) {
  return t.minutes * 6000 + t.seconds * 100 + t.hundredths;
}

// For h >= 0. The minutes are kept to 8 bits, so 256 minutes wrap to zero.
constexpr PackedTime HundredthsToTime(std::int64_t h) {
  const std::int64_t minutes = h / 6000;
  return {static_cast<std::uint8_t>(minutes & 0xFF),
          static_cast<std::uint8_t>(h / 100 - 60 * minutes), static_cast<std::uint8_t>(h % 100), 0};
}

// The new best of a new time `a` and a stored best `b`; a time whose first three bytes are zero
// counts as no time.
constexpr PackedTime MinTime(PackedTime a, PackedTime b) {
  const auto is_none = [](PackedTime t) { return t.minutes + t.seconds + t.hundredths == 0; };
  if (is_none(a)) return b;
  if (is_none(b)) return a;
  return HundredthsToTime(std::min(TimeToHundredths(a), TimeToHundredths(b)));
}

// The last, best and elapsed times of split 1, 2 and 3 in a driver's record.
struct SplitFields {
  PackedTime DriverRecord::*last;
  PackedTime DriverRecord::*best;
  std::int32_t DriverRecord::*elapsed;
};
inline constexpr std::array<SplitFields, 3> kSplitFields = {{
    {&DriverRecord::LastSp1, &DriverRecord::BestSp1, &DriverRecord::ElapsedSp1},
    {&DriverRecord::LastSp2, &DriverRecord::BestSp2, &DriverRecord::ElapsedSp2},
    {&DriverRecord::LastSp3, &DriverRecord::BestSp3, &DriverRecord::ElapsedSp3},
}};

// A driver completes a lap; the viewed player's lap sets SplitStage to 0.
void LAP(RaceState& race, const LapPacket& packet);
// A driver passes split 1, 2 or 3; the viewed player's split sets SplitStage to its number.
void SP(RaceState& race, const SplitPacket& packet);
// Lap and node of every driver named in the packet's entries (at most the 28 the record holds).
// The caller redraws the standings after it.
void NLP(DriverTable& drivers, const NlpPacket& packet);

}  // namespace tachlyn
