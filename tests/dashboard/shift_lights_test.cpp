#include <array>
#include <string_view>
#include <vector>

#include "dashboard/car_table.h"
#include "gauge_fixture.h"

namespace tachlyn {
namespace {

using testing::Above;

constexpr std::uint16_t kShift = sim::flags::kShiftLight;
constexpr std::uint8_t kSecondGear = 3;
constexpr std::array<Picture, 5> kLadder = {Picture::imgS1, Picture::imgS2, Picture::imgS3,
                                            Picture::imgS4, Picture::imgS5};

class ShiftLightsTest : public testing::GaugeTest {
 protected:
  void Drive(std::string_view car, float rpm, std::uint16_t flags = 0,
             std::uint8_t gear = kSecondGear) {
    Show({.car = car, .flags = flags, .gear = gear, .rpm = rpm});
  }
  // With profile 1, imgS1 lights exactly above half the shift point: a record at half the
  // expected point must leave it dark and the next engine speed up must light it.
  void ExpectShiftPoint(std::string_view car, float expected) {
    Drive(car, expected / 2);
    EXPECT_FALSE(Lit(Picture::imgS1)) << "shift point below " << expected;
    Drive(car, Above(expected / 2));
    EXPECT_TRUE(Lit(Picture::imgS1)) << "shift point above " << expected;
  }
  [[nodiscard]] std::vector<bool> Ladder() const {
    std::vector<bool> lit;
    for (const Picture light : kLadder)
      lit.push_back(Lit(light));
    return lit;
  }
};

TEST_F(ShiftLightsTest, FirstRecordOfACarFindsItsRowAndUsesItsDefault) {
  Drive("XFG", 1000);
  EXPECT_EQ(State().CarIndex, 1);
  ExpectShiftPoint("XFG", 7033);
}

TEST_F(ShiftLightsTest, ShiftLightTeachesTheShiftPoint) {
  struct Step {
    float rpm_with_shift_light;
    float learnt;
  };
  struct Case {
    std::string_view name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // Above the default 7033 the point only falls, to the lowest speed seen.
      {"falls above the default", {{7200, 7200}, {7300, 7200}, {7150, 7150}}},
      // At or below the default it takes every speed, rising too.
      {"follows at or below the default", {{6900, 6900}, {7000, 7000}, {6950, 6950}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Step& step : c.steps) {
      Drive("XFG", step.rpm_with_shift_light, kShift);
      ExpectShiftPoint("XFG", step.learnt);
    }
    Drive("XRG", 0);  // forget the points before the next case
  }
}

TEST_F(ShiftLightsTest, OnlyACarOfTheTableKeepsItsLearntPoints) {
  struct Case {
    std::string_view car;
    int row;
    bool keeps_points;
  };
  const Case cases[] = {
      {"XFG", 1, true},
      {"FBM", 19, true},             // the Formula BMW of today's simulator
      {"XXX", kUnknownCar, true},    // the row of unknown cars, found by its own name
      {"ABC", kUnknownCar, false},   // never equals "XXX": searched and cleared every record
      {"XFGX", kUnknownCar, false},  // four characters match no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    Drive("UF1", 0);
    // The shift light at 3000 sets the point below every default: all five lights are lit.
    Drive(c.car, 3000, kShift);
    EXPECT_EQ(State().CarIndex, c.row);
    EXPECT_EQ(Ladder(), std::vector<bool>(5, true));
    // Without the light, an unknown car is back at the default 9999, where 3000 lights nothing.
    Drive(c.car, 3000);
    EXPECT_EQ(Ladder(), std::vector<bool>(5, c.keeps_points));
  }
}

TEST_F(ShiftLightsTest, ChangeOfCarForgetsTheLearntPoints) {
  Drive("XFG", 6900, kShift);
  ExpectShiftPoint("XFG", 6900);
  Drive("XRG", 1000);
  ExpectShiftPoint("XRG", 6017);
  Drive("XRG", 5000, kShift);
  Drive("XFG", 1000);
  ExpectShiftPoint("XFG", 7033);
}

TEST_F(ShiftLightsTest, EachProfileLightsEachLightAboveItsThreshold) {
  struct Profile {
    MenuItem item;
    int number;
    std::array<float, 5> thresholds;  // for a shift point of 10000
  };
  const Profile profiles[] = {
      {MenuItem::logarithmically1, 1, {5000, 7000, 8500, 9000, 9500}},
      {MenuItem::linear1, 2, {5000, 6000, 7000, 8000, 9000}},
      {MenuItem::linear21, 3, {2000, 4000, 6000, 8000, 9500}},
  };
  // Learn 10000 for the unknown car's row (default 9999), where every threshold is a whole number.
  Drive("XXX", 10000, kShift);
  for (const Profile& profile : profiles) {
    SCOPED_TRACE(profile.number);
    core.Click(profile.item);
    EXPECT_EQ(State().settings.RpmLedBehavior, profile.number);
    for (std::size_t light = 0; light < kLadder.size(); ++light) {
      SCOPED_TRACE(Name(kLadder[light]));
      Drive("XXX", profile.thresholds[light]);
      EXPECT_FALSE(Lit(kLadder[light]));
      Drive("XXX", Above(profile.thresholds[light]));
      EXPECT_TRUE(Lit(kLadder[light]));
    }
  }
}

TEST_F(ShiftLightsTest, ProfileMenuTicksItsItemAndRaisesTheSimulator) {
  core.desktop.simulator_window = true;
  core.log.Take();
  core.Click(MenuItem::linear21);
  EXPECT_TRUE(core.view.menu(MenuItem::linear21).checked);
  EXPECT_FALSE(core.view.menu(MenuItem::linear1).checked);
  EXPECT_FALSE(core.view.menu(MenuItem::logarithmically1).checked);
  EXPECT_EQ(State().settings.RpmLedBehavior, 3);
  const auto calls = core.log.Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "raisesim");

  core.Click(MenuItem::logarithmically1);
  EXPECT_TRUE(core.view.menu(MenuItem::logarithmically1).checked);
  EXPECT_FALSE(core.view.menu(MenuItem::linear21).checked);
  EXPECT_EQ(State().settings.RpmLedBehavior, 1);
}

TEST_F(ShiftLightsTest, ShiftLampFollowsTheBitAloneAndReddensTheDigits) {
  Drive("XFG", 7000);
  EXPECT_EQ(Ladder(), std::vector<bool>(5, true));
  EXPECT_FALSE(Lit(Picture::imgS6));
  EXPECT_EQ(core.view.label(Label::lblGear).font_colour, colours::kNavy);

  Drive("XFG", 0, kShift);  // learns 0, where nothing of the ladder can light
  EXPECT_EQ(Ladder(), std::vector<bool>(5, false));
  EXPECT_TRUE(Lit(Picture::imgS6));
  EXPECT_EQ(core.view.label(Label::lblGear).font_colour, colours::kRed);
}

// The learnt points are held for the gear values 0 to 8 only.
TEST_F(ShiftLightsTest, GearValueBeyondTheTableLeavesPointsAndLadderAlone) {
  for (const std::uint8_t gear : {9, 255}) {
    SCOPED_TRACE(static_cast<int>(gear));
    Drive("XFG", 7000);
    EXPECT_EQ(Ladder(), std::vector<bool>(5, true));
    Drive("XFG", 0, kShift, gear);
    EXPECT_EQ(Ladder(), std::vector<bool>(5, true));
    EXPECT_TRUE(Lit(Picture::imgS6));
    EXPECT_EQ(core.view.label(Label::lblGear).font_colour, colours::kRed);
    Drive("XFG", 0, 0, gear);
    EXPECT_FALSE(Lit(Picture::imgS6));
    ExpectShiftPoint("XFG", 7033);
  }
}

}  // namespace
}  // namespace tachlyn
