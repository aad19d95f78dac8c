// The gauge record the simulator sends many times a second: 92 bytes, little-endian, packed.
// The program keeps the last one read in a 96-byte buffer whose last four bytes stay zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "link/simulator.h"
#include "link/wire.h"

namespace tachlyn {

// What only a record of today's protocol says about its car, read by the frame.
struct TodaysCar {
  static constexpr std::size_t kSkinIdDigits = 6;
  // A mod car's SkinID as the simulator names it, six hex digits; empty for a built-in car.
  std::array<char, kSkinIdDigits> skin_id{};
  bool mod = false;
  bool turbo_gauge = false;  // OG_TURBO: the simulator shows a turbo gauge for this car
};

class OutGaugeRecord {
 public:
  static constexpr std::size_t kBufferSize = 96;
  static constexpr std::size_t kDisplayTextSize = 16;

  std::array<std::uint8_t, kBufferSize> bytes{};
  // Set for a record of today's protocol, empty for the old one's.
  std::optional<TodaysCar> today;

  [[nodiscard]] std::uint32_t Time() const { return wire::U32(bytes, 0); }
  // The car code: the bytes before the first zero byte, at most 4; a mod car of today's protocol
  // by its SkinID.
  [[nodiscard]] std::string_view CarName() const {
    if (today && today->mod) return {today->skin_id.data(), today->skin_id.size()};
    return wire::Text(bytes, 4, 4);
  }
  [[nodiscard]] std::uint16_t Flags() const { return wire::U16(bytes, 8); }
  [[nodiscard]] bool Has(std::uint16_t flag) const { return (Flags() & flag) != 0; }
  // 0 reverse, 1 neutral, n >= 2 gear n - 1.
  [[nodiscard]] std::uint8_t Gear() const { return bytes[10]; }
  [[nodiscard]] float Speed() const { return wire::F32(bytes, 12); }  // metres per second
  [[nodiscard]] float Rpm() const { return wire::F32(bytes, 16); }
  [[nodiscard]] float Turbo() const { return wire::F32(bytes, 20); }  // bar
  [[nodiscard]] float Fuel() const { return wire::F32(bytes, 28); }   // share of a full tank
  [[nodiscard]] float Throttle() const { return wire::F32(bytes, 48); }
  [[nodiscard]] float Brake() const { return wire::F32(bytes, 52); }
  [[nodiscard]] float Clutch() const { return wire::F32(bytes, 56); }
  [[nodiscard]] std::string_view Display1() const {
    return wire::Text(bytes, 60, kDisplayTextSize);
  }
  [[nodiscard]] std::string_view Display2() const {
    return wire::Text(bytes, 76, kDisplayTextSize);
  }
};

// The fields of a gauge record, for building one (the stand-in, tests, benchmarks).
struct GaugeFields {
  std::uint32_t time = 0;
  std::string_view car;
  std::uint16_t flags = 0;
  std::uint8_t gear = 1;
  float speed = 0;
  float rpm = 0;
  float turbo = 0;
  float fuel = 0;
  float throttle = 0;
  float brake = 0;
  float clutch = 0;
  std::string_view display1;
  std::string_view display2;
};

inline std::array<std::uint8_t, sim::kGaugeRecordSize> EncodeGaugeRecord(const GaugeFields& f) {
  std::array<std::uint8_t, sim::kGaugeRecordSize> out{};
  wire::PutU32(out, 0, f.time);
  wire::PutText(out, 4, 4, f.car);
  wire::PutU16(out, 8, f.flags);
  out[10] = f.gear;
  wire::PutF32(out, 12, f.speed);
  wire::PutF32(out, 16, f.rpm);
  wire::PutF32(out, 20, f.turbo);
  wire::PutF32(out, 28, f.fuel);
  wire::PutF32(out, 48, f.throttle);
  wire::PutF32(out, 52, f.brake);
  wire::PutF32(out, 56, f.clutch);
  wire::PutText(out, 60, 16, f.display1);
  wire::PutText(out, 76, 16, f.display2);
  return out;
}

}  // namespace tachlyn
