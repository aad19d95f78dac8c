// One gauge record of the stand-in's session, before it is given its time stamp.
#pragma once

#include <cstdint>
#include <string>

#include "link/outgauge_record.h"

namespace tachlyn::standin {

struct GaugeFrame {
  std::string car;
  std::uint16_t flags = 0;
  std::uint8_t gear = 1;  // 0 reverse, 1 neutral, n >= 2 gear n - 1
  float speed = 0;        // metres per second
  float rpm = 0;
  float turbo = 0;  // bar
  float fuel = 0;   // share of a full tank
  float throttle = 0;
  float brake = 0;
  float clutch = 0;
  std::string display1;
  std::string display2;
  // What only today's record carries: two keys the driver holds, and the engine's warmth.
  bool shift_key = false;
  bool ctrl_key = false;
  float engine_temp = 0;   // degrees Celsius
  float oil_pressure = 0;  // bar
  float oil_temp = 0;      // degrees Celsius

  // The record's fields; they refer to this frame's texts.
  [[nodiscard]] GaugeFields Fields(std::uint32_t time) const {
    return {time, car,      flags, gear,   speed,    rpm,     turbo,
            fuel, throttle, brake, clutch, display1, display2};
  }
};

}  // namespace tachlyn::standin
