#include "sim/today_gauge.h"

#include <array>
#include <utility>

#include "link/simulator.h"
#include "link/wire.h"
#include "sim/today_wire.h"

namespace tachlyn::standin::today {
namespace {

// The scripted lamps, in the bits of the old Flags, and where today's record shows them. The
// old red line lamp has no counterpart: today's simulator sends only the engine speed.
constexpr std::array<std::pair<std::uint16_t, std::uint32_t>, 7> kLamps = {{
    {sim::flags::kShiftLight, lights::kShift},
    {sim::flags::kHeadlights, lights::kFullBeam},
    {sim::flags::kHandbrake, lights::kHandbrake},
    {sim::flags::kPitLimiter, lights::kPitSpeed},
    {sim::flags::kTractionControl, lights::kTc},
    {sim::flags::kIndicatorLeft, lights::kSignalLeft},
    {sim::flags::kIndicatorRight, lights::kSignalRight},
}};

constexpr std::uint8_t kNeutralGear = 1;
constexpr std::string_view kTurboCar = "FXR";

}  // namespace

std::uint32_t ShowLightsOf(const GaugeFrame& frame) {
  std::uint32_t lit = frame.gear == kNeutralGear ? lights::kNeutral : 0;
  for (const auto& [old_flag, lamp] : kLamps) {
    if ((frame.flags & old_flag) != 0) lit |= lamp;
  }
  return lit;
}

std::uint32_t DashLights() {
  std::uint32_t present = lights::kNeutral | lights::kOilWarn | lights::kBattery;
  for (const auto& [old_flag, lamp] : kLamps)
    present |= lamp;
  return present;
}

std::uint16_t FlagsOf(const GaugeFrame& frame) {
  auto flags = static_cast<std::uint16_t>(frame.flags & (sim::flags::kKmh | sim::flags::kBar));
  if (frame.car == kTurboCar) flags |= gauge_flags::kTurbo;
  if (frame.shift_key) flags |= gauge_flags::kShiftKey;
  if (frame.ctrl_key) flags |= gauge_flags::kCtrlKey;
  return flags;
}

Datagram EncodeGauge(const GaugeFrame& frame, std::uint32_t time, std::uint8_t player_id,
                     std::optional<std::int32_t> id) {
  Datagram out(id ? kGaugeWithIdSize : kGaugeSize);
  wire::PutU32(out, 0, time);
  wire::PutText(out, 4, 4, frame.car);
  wire::PutU16(out, 8, FlagsOf(frame));
  out[10] = frame.gear;
  out[11] = player_id;
  wire::PutF32(out, 12, frame.speed);
  wire::PutF32(out, 16, frame.rpm);
  wire::PutF32(out, 20, frame.turbo);
  wire::PutF32(out, 24, frame.engine_temp);
  wire::PutF32(out, 28, frame.fuel);
  wire::PutF32(out, 32, frame.oil_pressure);
  wire::PutF32(out, 36, frame.oil_temp);
  wire::PutU32(out, 40, DashLights());
  wire::PutU32(out, 44, ShowLightsOf(frame));
  wire::PutF32(out, 48, frame.throttle);
  wire::PutF32(out, 52, frame.brake);
  wire::PutF32(out, 56, frame.clutch);
  wire::PutText(out, 60, 16, frame.display1);
  wire::PutText(out, 76, 16, frame.display2);
  if (id) wire::PutU32(out, kGaugeSize, static_cast<std::uint32_t>(*id));
  return out;
}

}  // namespace tachlyn::standin::today
