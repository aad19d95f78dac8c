/*
 * Boost pressure appears as a text in bar or PSI and as a bar that is filled in proportion to the
 * car's own maximum. These tests send one record after another to the same core, so they can also
 * check what remains of an earlier record when a later one hides the gauge or breaks off.
 */
#include <limits>
#include <string_view>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

constexpr std::uint16_t kBar = sim::flags::kBar;

class TurboGaugeTest : public testing::GaugeTest {
 protected:
  void Boost(std::string_view car, float turbo, std::uint16_t flags = kBar) {
    Show({.car = car, .flags = flags, .turbo = turbo});
  }
  [[nodiscard]] const RecordingView::GaugeState& Bar() const {
    return core.view.gauge(Gauge::gTurbo);
  }
};

TEST_F(TurboGaugeTest, PressureTextAndBarOfATurbochargedCar) {
  struct Case {
    std::string_view name;
    float turbo;
    std::uint16_t flags;
    std::string_view text;
    std::int64_t progress;
  };
  // 0.88 is half of this car's maximum, so the bar stands at 50 in either unit; at about 14.5 PSI
  // to the bar the text is 12.76. The last two pressures lie beyond the ends: the bar stops at 100
  // and 0, the text does not.
  const Case cases[] = {
      {"in bar", 0.88F, kBar, "0.88 bar", 50},
      {"in PSI", 0.88F, 0, "12.76 PSI", 50},
      {"above the car's maximum", 2.0F, kBar, "2.00 bar", 100},
      {"vacuum", -0.40F, kBar, "-0.40 bar", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boost("FXR", c.turbo, c.flags);
    EXPECT_TRUE(Bar().visible);
    EXPECT_TRUE(Shown(Label::lblTurboDruck));
    EXPECT_EQ(Caption(Label::lblTurboDruck), c.text);
    EXPECT_EQ(Bar().progress, c.progress);
  }
}

TEST_F(TurboGaugeTest, FullScaleIsTheCarsMaximumBoost) {
  // Half scale is 0.08 here and 0.24 for the next car.
  Boost("MRT", 0.08F);
  EXPECT_EQ(Bar().progress, 50);
  core.environment.decimal_separator = ',';
  Boost("RAC", 0.24F);
  EXPECT_EQ(Bar().progress, 50);
  EXPECT_EQ(Caption(Label::lblTurboDruck), "0,24 bar");
}

TEST_F(TurboGaugeTest, CarsWithoutTurboHideBarAndText) {
  for (const std::string_view car : {"XFG", "ABC"}) {
    SCOPED_TRACE(car);
    Boost("FXR", 0.88F);
    Boost(car, 1.5F);
    EXPECT_FALSE(Bar().visible);
    EXPECT_FALSE(Shown(Label::lblTurboDruck));
    // The last values wait for the next turbocharged car.
    EXPECT_EQ(Caption(Label::lblTurboDruck), "0.88 bar");
    EXPECT_EQ(Bar().progress, 50);
  }
}

TEST_F(TurboGaugeTest, PressureThatIsNoNumberEndsTheRecord) {
  Show({.car = "FXR", .gear = 3, .rpm = 7000, .turbo = 0.88F});
  ASSERT_TRUE(Lit(Picture::imgS5));
  // 1e30 is finite but does not fit a 64-bit progress value, and it is treated like the other two.
  for (const float bad :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30F}) {
    SCOPED_TRACE(bad);
    // An engine speed of 0 would put the ladder out if this record got that far.
    Show({.car = "FXR", .gear = 3, .rpm = 0, .turbo = bad});
    EXPECT_EQ(Bar().progress, 50);
    EXPECT_TRUE(Lit(Picture::imgS5));  // the ladder, the step after, did not run
  }
}

}  // namespace
}  // namespace tachlyn
