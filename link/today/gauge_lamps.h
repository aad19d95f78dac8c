// Today's gauge record keeps its lamps in ShowLights; its Flags word holds only the units, the
// turbo gauge and two keys held down (Shift and Ctrl), which are never lamps. The dashboard reads
// the old Flags word, so a record of today gets the old lamp bits from ShowLights. Today has no
// red-line lamp (the old bit stays clear). The old headlight bit was full beam only, and the
// headlight relay follows it, so dipped beam lights nothing. A car with one shared indicator lamp
// (DL_SIGNAL_ANY) lights both arrows, as the car's one lamp shows no side.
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

inline constexpr std::array<LampBit, 7> kLampBits = {{
    {dl::kShift, sim::flags::kShiftLight},
    {dl::kFullBeam, sim::flags::kHeadlights},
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
  constexpr std::uint32_t kSides = dl::kSignalL | dl::kSignalR;
  if ((show_lights & dl::kSignalAny) != 0 && (show_lights & kSides) == 0) {
    old |= sim::flags::kIndicatorLeft | sim::flags::kIndicatorRight;
  }
  return old;
}

}  // namespace tachlyn::today
