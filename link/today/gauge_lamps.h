// Today's gauge record keeps its lamps in ShowLights; its Flags word holds only the units, the
// turbo gauge and two keys held down (Shift and Ctrl), which are never lamps. The dashboard reads
// the old Flags word, so a record of today gets the old lamp bits from ShowLights. Today has no
// red-line lamp (the old bit stays clear); the headlight lamp is lit by full or dipped beam.
#pragma once

#include <array>
#include <cstdint>

#include "link/simulator.h"
#include "link/today/insim9_layouts.h"

namespace tachlyn::today {

struct LampBit {
  std::uint32_t today;  // DL_x in ShowLights
  std::uint16_t old;    // the old Flags bit the dashboard reads
};

inline constexpr std::array<LampBit, 8> kLampBits = {{
    {dl::kShift, sim::flags::kShiftLight},
    {dl::kFullBeam, sim::flags::kHeadlights},
    {dl::kLowBeam, sim::flags::kHeadlights},
    {dl::kHandbrake, sim::flags::kHandbrake},
    {dl::kPitSpeed, sim::flags::kPitLimiter},
    {dl::kTc, sim::flags::kTractionControl},
    {dl::kSignalL, sim::flags::kIndicatorLeft},
    {dl::kSignalR, sim::flags::kIndicatorRight},
}};

// The old Flags word for today's Flags and ShowLights: the units kept, the lamps from ShowLights.
constexpr std::uint16_t OldFlagsOf(std::uint16_t flags, std::uint32_t show_lights) {
  auto old = static_cast<std::uint16_t>(flags & (og::kKm | og::kBar));
  for (const LampBit& lamp : kLampBits) {
    if ((show_lights & lamp.today) != 0) old |= lamp.old;
  }
  return old;
}

}  // namespace tachlyn::today
