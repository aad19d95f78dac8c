// The scripted drive: a pure function of the time since the session started.
//
// One cycle of 60 s, repeated: an XFG backs out of its pit box, stands with handbrake and pit
// limiter, accelerates through five gears (shift light near its shift point, red line past it,
// traction control at the start, left then right indicator, headlights), and brakes; an FXR
// accelerates with its turbo shown in bar, then in PSI and miles per hour; a BF1 passes the Mach
// threshold. Fuel falls through the whole cycle, with the laps left in Display1, until the
// warning blinks.
#pragma once

#include <cstdint>
#include <string_view>

#include "sim/gauge_frame.h"

namespace tachlyn::standin {

inline constexpr std::uint32_t kDriveCycleMs = 60000;

// With `lights_always_on` (the driver's light key switched the headlights to permanent) the
// headlights are on whatever the script says.
[[nodiscard]] GaugeFrame DriveFrameAt(std::uint32_t ms, bool lights_always_on = false);

// What the drive does at a time, for the stand-in's window.
[[nodiscard]] std::string_view DrivePhaseAt(std::uint32_t ms);

// The laps of fuel left at a time of the drive, as Display1 shows them.
[[nodiscard]] double FuelLapsAt(std::uint32_t ms);

}  // namespace tachlyn::standin
