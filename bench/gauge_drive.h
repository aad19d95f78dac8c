// Gauge records for the benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "link/outgauge_record.h"
#include "sim/drive_script.h"

namespace tachlyn {

using GaugeRecordBytes = std::array<std::uint8_t, sim::kGaugeRecordSize>;

// The first time stamp the benchmarks give a record: a session ten minutes old, in milliseconds
// as the simulator counts them (three bytes long, as nearly all real time stamps are).
inline constexpr std::uint32_t kSessionTimeMs = 10 * 60 * 1000;

// Records of a car accelerating through its gears, every field changing from record to record:
// the worst case, in which every number and lamp on the dashboard changes all the time.
inline std::vector<GaugeRecordBytes> GaugeRecords(std::size_t count = 4096) {
  std::vector<GaugeRecordBytes> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float phase = static_cast<float>(i % 500) / 500.0F;
    GaugeFields f;
    f.time = static_cast<std::uint32_t>(i + 1);
    f.car = i % 1000 < 500 ? "XRT" : "FXR";
    f.flags = static_cast<std::uint16_t>((i % 7 == 0 ? 0x0001 : 0) | (i % 50 < 25 ? 0x0002 : 0) |
                                         (i % 3 == 0 ? 0x0040 : 0) | 0x4000 | 0x8000);
    f.gear = static_cast<std::uint8_t>(2 + i % 6);
    f.speed = 10.0F + 60.0F * phase;
    f.rpm = 2000.0F + 5000.0F * phase;
    f.turbo = 0.2F + phase;
    f.fuel = 0.8F - 0.3F * phase;
    f.throttle = phase;
    f.brake = 1.0F - phase;
    f.clutch = phase / 2;
    f.display1 = i % 2 == 0 ? "Fuel 12.3L  2.40" : "Fuel 12.2L  2.39";
    f.display2 = "Lap 3/10";
    records.push_back(EncodeGaugeRecord(f));
  }
  return records;
}

// The simulator stand-in's scripted drive, one record every 10 ms through its whole cycle: what
// the dashboard sees of cars on track at 100 records a second.
inline std::vector<GaugeRecordBytes> StandinDriveRecords() {
  constexpr std::uint32_t kStepMs = 10;
  std::vector<GaugeRecordBytes> records;
  records.reserve(standin::kDriveCycleMs / kStepMs);
  for (std::uint32_t ms = 0; ms < standin::kDriveCycleMs; ms += kStepMs) {
    records.push_back(EncodeGaugeRecord(standin::DriveFrameAt(ms).Fields(ms / kStepMs + 1)));
  }
  return records;
}

}  // namespace tachlyn
