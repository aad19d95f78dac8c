// Today's gauge record keeps its lamps in ShowLights; its Flags word holds only the units, the
// turbo gauge (which the old word has no bit for: it goes with the car, below) and two keys held
// down (Shift and Ctrl), which are never lamps. The dashboard reads
// the old Flags word, so a record of today gets the old lamp bits from ShowLights. Today has no
// red-line lamp (the old bit stays clear). The old headlight bit was full beam only, and the
// headlight relay follows it, so dipped beam lights nothing. A car with one shared indicator lamp
// (DL_SIGNAL_ANY) lights both arrows, as the car's one lamp shows no side.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/outgauge_record.h"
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

// The car of today's record. Its Car field holds a built-in car's three letters and digits and a
// zero, or a mod's SkinID: three bytes of a number, lowest first, which the simulator names in
// six upper-case hex digits (bytes E6 82 58 00 are "5882E6").
inline TodaysCar TodaysCarOf(std::span<const std::uint8_t> record) {
  constexpr auto kAlphanumeric = [](std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  const auto car = record.subspan(gauge::kCar, 4);
  TodaysCar today;
  today.turbo_gauge = (wire::U16(record, gauge::kFlags) & og::kTurbo) != 0;
  today.mod =
      !(kAlphanumeric(car[0]) && kAlphanumeric(car[1]) && kAlphanumeric(car[2]) && car[3] == 0);
  if (today.mod) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < 3; ++i) {
      today.skin_id[2 * i] = kDigits[car[2 - i] >> 4];
      today.skin_id[2 * i + 1] = kDigits[car[2 - i] & 0xF];
    }
  }
  return today;
}

}  // namespace tachlyn::today
