// The colours of the stand-in's window, as 0xRRGGBB, for both of its windows: the Qt one and the
// Win32 one. The lamps' own colours are in kLamps (standin_texts.h).
#pragma once

#include <cstdint>

namespace tachlyn::standin::palette {

inline constexpr std::uint32_t kBackground = 0x181B21;
inline constexpr std::uint32_t kPanel = 0x242932;
inline constexpr std::uint32_t kText = 0xE1E4EA;
inline constexpr std::uint32_t kDim = 0x8C94A0;
inline constexpr std::uint32_t kLampOff = 0x3A404C;
inline constexpr std::uint32_t kLampText = 0x000000;   // on a lit lamp
inline constexpr std::uint32_t kAccent = 0xFFC400;     // title, Mach speed, fuel bar, viewed row
inline constexpr std::uint32_t kShiftGear = 0xE62828;  // the gear while the shift light is on
inline constexpr std::uint32_t kThrottle = 0x3CC85A;
inline constexpr std::uint32_t kBrake = 0xE63C32;
inline constexpr std::uint32_t kClutch = 0x5096FF;

}  // namespace tachlyn::standin::palette
