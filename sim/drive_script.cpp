#include "sim/drive_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "link/simulator.h"

namespace tachlyn::standin {
namespace {

namespace flag = sim::flags;

// The cars of the drive with the engine speed at which the simulator lights its shift light.
struct Car {
  const char* name;
  float shift_rpm;
};
constexpr Car kXfg{"XFG", 7033};
constexpr Car kFxr{"FXR", 6278};
constexpr Car kBf1{"BF1", 19076};
constexpr float kFxrMaxBoost = 1.76F;

// Gear ratios of the accelerating cars, first gear first; speed = rpm * kWheel / ratio.
constexpr std::array<float, 5> kRatios = {3.2F, 2.1F, 1.55F, 1.2F, 0.98F};
constexpr float kWheel = 0.00804F;
constexpr float kRevLimitFactor = 1.04F;  // how far past the shift point a gear is revved
constexpr float kShiftLightBelow = 200;   // the shift light comes on this far below the point
constexpr float kRedLineAbove = 150;      // the red line lamp comes on this far above it
constexpr float kIdleRpm = 1000;
constexpr float kLaunchRpm = 1500;

// Phases of the cycle, in seconds.
constexpr double kReverseUntil = 1;
constexpr double kLaunchAt = 2;
constexpr double kGearSeconds = 4.8;
constexpr double kBrakeAt = kLaunchAt + kGearSeconds * kRatios.size();  // 26
constexpr double kTurboAt = 30;
constexpr double kTurboGearSeconds = 4;
constexpr double kPsiAt = 36;
constexpr double kMphAt = 39;
constexpr double kMachAt = 42;
constexpr double kMachFullAt = 56;
constexpr float kMachStartSpeed = 100;
constexpr float kMachTopSpeed = 300;  // past the 272 m/s of the Mach display

// Fuel: from 4 laps left at the start of the cycle down to 1 at its end.
constexpr double kFullLaps = 4.0;
constexpr double kLitresPerLap = 2.6;
constexpr double kTankLitres = 60;

bool Between(double t, double from, double to) { return t >= from && t < to; }

// The blink of an indicator: 400 ms on, 400 ms off.
bool BlinkOn(std::uint32_t ms) { return (ms / 400) % 2 == 0; }

std::uint8_t GearByte(std::size_t gear_index) { return static_cast<std::uint8_t>(gear_index + 2); }

// Engine speed at which gear g starts when the previous gear was revved to its top.
float GearStartRpm(const Car& car, std::size_t g) {
  if (g == 0) return kLaunchRpm;
  return car.shift_rpm * kRevLimitFactor * kRatios[g] / kRatios[g - 1];
}

void SetEngine(GaugeFrame& frame, const Car& car, std::size_t g, double into_gear,
               double gear_seconds) {
  const float start = GearStartRpm(car, g);
  const float top = car.shift_rpm * kRevLimitFactor;
  const auto share = static_cast<float>(std::clamp(into_gear / gear_seconds, 0.0, 1.0));
  frame.gear = GearByte(g);
  frame.rpm = start + (top - start) * share;
  frame.speed = frame.rpm * kWheel / kRatios[g];
  // The clutch is in for the first moment of every shift, and slips out over a second at launch.
  const bool shifting = g > 0 && into_gear < 0.3;
  frame.clutch = g == 0 ? static_cast<float>(std::max(0.0, 1.0 - into_gear)) : shifting ? 1 : 0;
  frame.throttle = shifting ? 0 : 1;
  if (frame.rpm >= car.shift_rpm - kShiftLightBelow) frame.flags |= flag::kShiftLight;
  if (frame.rpm >= car.shift_rpm + kRedLineAbove) frame.flags |= flag::kRedLine;
}

void Accelerate(GaugeFrame& frame, double t) {
  frame.car = kXfg.name;
  if (t < kReverseUntil) {  // backing out of the pit box
    frame.gear = 0;
    frame.rpm = kLaunchRpm;
    frame.speed = 1.5F;
    frame.throttle = 0.2F;
    return;
  }
  if (t < kLaunchAt) {  // standing at the pit exit
    frame.rpm = kIdleRpm;
    frame.flags |= flag::kHandbrake;
    return;
  }
  const double into = t - kLaunchAt;
  const auto g = std::min(static_cast<std::size_t>(into / kGearSeconds), kRatios.size() - 1);
  SetEngine(frame, kXfg, g, into - kGearSeconds * static_cast<double>(g), kGearSeconds);
  if (t < kLaunchAt + 3) frame.flags |= flag::kTractionControl;  // wheelspin at launch
}

void Brake(GaugeFrame& frame, double t) {
  frame.car = kXfg.name;
  const float top = kXfg.shift_rpm * kRevLimitFactor * kWheel / kRatios.back();
  const auto share = static_cast<float>((t - kBrakeAt) / (kTurboAt - kBrakeAt));
  frame.speed = top + (15 - top) * share;
  const auto g =
      std::min(kRatios.size() - 1,
               static_cast<std::size_t>((1 - share) * static_cast<float>(kRatios.size())));
  frame.gear = GearByte(g);
  frame.rpm = std::max(kIdleRpm, frame.speed * kRatios[g] / kWheel);
  frame.brake = 0.9F;
}

void Turbo(GaugeFrame& frame, double t) {
  frame.car = kFxr.name;
  const double into = t - kTurboAt;
  const auto g = std::min(static_cast<std::size_t>(into / kTurboGearSeconds) + 1, std::size_t{3});
  SetEngine(frame, kFxr, g, into - kTurboGearSeconds * static_cast<double>(g - 1),
            kTurboGearSeconds);
  const float load = frame.rpm / kFxr.shift_rpm;
  frame.turbo = std::clamp(-0.3F + (kFxrMaxBoost + 0.3F) * load * load, -0.3F, kFxrMaxBoost);
  if (t < kPsiAt) frame.flags |= flag::kBar;
}

void Mach(GaugeFrame& frame, double t) {
  frame.car = kBf1.name;
  const auto share = static_cast<float>(std::min(1.0, (t - kMachAt) / (kMachFullAt - kMachAt)));
  frame.gear = GearByte(6);
  frame.speed = kMachStartSpeed + (kMachTopSpeed - kMachStartSpeed) * share;
  frame.rpm = 12000 + (kBf1.shift_rpm + kRedLineAbove + 100 - 12000) * share;
  frame.throttle = 1;
  if (frame.rpm >= kBf1.shift_rpm - kShiftLightBelow) frame.flags |= flag::kShiftLight;
  if (frame.rpm >= kBf1.shift_rpm + kRedLineAbove) frame.flags |= flag::kRedLine;
}

std::string FuelText(double laps) {
  // The laps figure stands at characters 11 to 15, after the "L" of the litres.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "Fuel %4.1fL %4.1f", laps * kLitresPerLap, laps);
  return text.data();
}

}  // namespace

std::string_view DrivePhaseAt(std::uint32_t ms) {
  const double t = static_cast<double>(ms % kDriveCycleMs) / 1000.0;
  if (t < kReverseUntil) return "backing out of the pit box";
  if (t < kLaunchAt) return "standing at the pit exit";
  if (t < kBrakeAt) return "accelerating through the gears";
  if (t < kTurboAt) return "braking";
  if (t < kPsiAt) return "turbo car, boost in bar";
  if (t < kMachAt) return "turbo car, boost in psi";
  return "towards the speed of sound";
}

double FuelLapsAt(std::uint32_t ms) {
  const double t = static_cast<double>(ms % kDriveCycleMs) / 1000.0;
  return kFullLaps - (kFullLaps - 1.0) * t / (kDriveCycleMs / 1000.0);
}

GaugeFrame DriveFrameAt(std::uint32_t ms, bool lights_always_on) {
  const double t = static_cast<double>(ms % kDriveCycleMs) / 1000.0;
  GaugeFrame frame;
  if (!Between(t, kMphAt, kMachAt)) frame.flags |= flag::kKmh;
  if (t < kLaunchAt + 2) frame.flags |= flag::kPitLimiter;
  if (Between(t, 8, 55) || lights_always_on) frame.flags |= flag::kHeadlights;
  if (Between(t, 6, 10) && BlinkOn(ms)) frame.flags |= flag::kIndicatorLeft;
  if (Between(t, 14, 18) && BlinkOn(ms)) frame.flags |= flag::kIndicatorRight;

  if (t < kBrakeAt) {
    Accelerate(frame, t);
  } else if (t < kTurboAt) {
    Brake(frame, t);
  } else if (t < kMachAt) {
    Turbo(frame, t);
  } else {
    Mach(frame, t);
  }

  // The driver holds Shift or Ctrl now and then, while the lamps that share their old bits
  // (shift light, headlights) are off.
  frame.shift_key = Between(t, 3, 3.6) || Between(t, 27, 28);
  frame.ctrl_key = Between(t, 57, 58);
  frame.engine_temp = static_cast<float>(75 + 20 * t / (kDriveCycleMs / 1000.0));
  frame.oil_temp = frame.engine_temp + 5;
  frame.oil_pressure = 1 + frame.rpm / 3000;

  const double laps = FuelLapsAt(ms);
  frame.fuel = static_cast<float>(laps * kLitresPerLap / kTankLitres);
  frame.display1 = FuelText(laps);
  frame.display2 = "Practice";
  return frame;
}

}  // namespace tachlyn::standin
