// Numbers that no label can show, from a simulator that sends nonsense: every number label stays
// within its room and shows the overflow mark instead. (A number that no bar can take either
// refuses the whole record: see the datagram frame's tests.)
#include <limits>
#include <string_view>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

constexpr float kHuge = std::numeric_limits<float>::max();  // 3.4e38
constexpr float kBarsMost = 1e16F;  // a hundredfold that a bar position still holds
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::uint16_t kKmh = sim::flags::kKmh;

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class NumberLabelsTest : public testing::GaugeTest {};

TEST_F(NumberLabelsTest, NumbersBeyondTheLabelShowTheOverflowMark) {
  struct Case {
    const char* name;
    GaugeFields fields;
    Label label;
    std::string_view caption;
  };
  const Case cases[] = {
      {"fuel with laps", {.fuel = kBarsMost, .display1 = "Fuel 12.3L 2.0"}, Label::lblFuel, "-.-%"},
      {"average",
       {.fuel = kBarsMost, .display1 = "Fuel 12.3L 2.0"},
       Label::lblDurchschnitt,
       "-.-%"},
      {"fuel", {.fuel = kBarsMost, .display2 = "Lap 3"}, Label::lblFuel, "-.--%"},
      {"fuel empty beyond", {.fuel = -kBarsMost, .display2 = "Lap 3"}, Label::lblFuel, "-.--%"},
      {"laps", {.fuel = 0.5F, .display1 = "Fuel 12.3L 9999"}, Label::lblRunden, "-.-"},
      {"laps widest", {.fuel = 0.5F, .display1 = "Fuel 12.3L 999"}, Label::lblRunden, "999.0"},
      {"speed backwards", {.flags = kKmh, .speed = -kHuge}, Label::lblSpeedFG, "---"},
      {"Mach speed", {.flags = kKmh, .speed = kHuge}, Label::lblMachSpeed, "------"},
      {"Mach", {.flags = kKmh, .speed = kInf}, Label::lblMachText, "Mach -.-"},
      {"Mach widest", {.flags = kKmh, .speed = 34277}, Label::lblMachText, "Mach 99.9"},
      {"engine speed", {.rpm = kHuge}, Label::lblDrehZahlFG, "--.-"},
      {"engine speed -inf", {.rpm = -kInf}, Label::lblDrehZahlFG, "--.-"},
      {"throttle", {.throttle = kBarsMost}, Label::lblGas, "---"},
      {"brake", {.brake = -kBarsMost}, Label::lblBremse, "---"},
      {"clutch", {.clutch = 20}, Label::lblKupplung, "---"},
      {"turbo",
       {.car = "FXR", .flags = sim::flags::kBar, .turbo = kBarsMost},
       Label::lblTurboDruck,
       "-.-- bar"},
      {"turbo vacuum in PSI", {.car = "FXR", .turbo = -1}, Label::lblTurboDruck, "-14.50 PSI"},
      {"gear 254", {.gear = 255}, Label::lblGear, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.fields);
    EXPECT_EQ(Caption(c.label), c.caption);
  }
}

}  // namespace
}  // namespace tachlyn
