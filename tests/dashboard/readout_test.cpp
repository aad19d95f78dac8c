/*
 * Sends gauge records to the headless core and reads back from its view what they drive: the car
 * and track line, pedals, speed in its unit or as Mach, engine speed, gear, lamps, digit colour
 * and the headlight relay. Some tests also change the shared state, the environment or a timer
 * between records. The records of a test go to one core, so the order of the calls matters
 * wherever a readout depends on the record before.
 */
#include <gtest/gtest.h>

#include <limits>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

namespace flags = sim::flags;

class ReadoutTest : public testing::GaugeTest {
 protected:
  [[nodiscard]] bool Visible(Picture picture) const { return Lit(picture); }
  // Reads the speed digits only; the red line test checks the gear and engine speed labels itself
  // at its end.
  [[nodiscard]] Colour DigitColour() const {
    return core.view.label(Label::lblSpeedFG).font_colour;
  }
};

TEST_F(ReadoutTest, CarAndTrackLineUsesTheConnectorOfTheLanguage) {
  // There is no track text yet, so the line ends after the connector and its blank.
  Show({.car = "XFG"});
  EXPECT_EQ(Caption(Label::lblStrecke), "XFG on ");
  // Written straight into the state; the next record's line must pick up both the language and the
  // track.
  core.app.context().state.settings.Language = 2;
  core.app.context().state.TrackText = "Blackwood GP Track (BL1)";
  Show({.car = "FZ50"});  // a name filling all four bytes shows them all
  EXPECT_EQ(Caption(Label::lblStrecke), "FZ50 auf Blackwood GP Track (BL1)");
}

TEST_F(ReadoutTest, PedalLabelIsRoundedWhileItsBarIsTruncated) {
  Show({.throttle = 0.996F, .brake = 1.5F, .clutch = 0.254F});
  // 99.6 rounds to 100 on the label and is cut to 99 on the bar.
  EXPECT_EQ(Caption(Label::lblGas), "100");
  EXPECT_EQ(core.view.gauge(Gauge::gGas).progress, 99);
  EXPECT_EQ(Caption(Label::lblBremse), "150");
  EXPECT_EQ(core.view.gauge(Gauge::gBremse).progress, 100);  // the bar clamps
  // 25.4 rounds to 25 and is padded to three places.
  EXPECT_EQ(Caption(Label::lblKupplung), " 25");
  EXPECT_EQ(core.view.gauge(Gauge::gKupplung).progress, 25);
}

TEST_F(ReadoutTest, SpeedInTheUnitOfTheRecord) {
  // 30 m/s is 67.1 mph or 108 km/h; without the km/h flag the record is shown in miles.
  Show({.speed = 30});
  EXPECT_EQ(Caption(Label::lblKModerMeilen), "m/h");
  EXPECT_EQ(Caption(Label::lblSpeedFG), " 67");
  Show({.flags = flags::kKmh, .speed = 30});
  EXPECT_EQ(Caption(Label::lblKModerMeilen), "km/h");
  EXPECT_EQ(Caption(Label::lblSpeedFG), "108");
}

TEST_F(ReadoutTest, MachDisplayStartsAbove272MetresPerSecond) {
  // The limit is exclusive: exactly 272 m/s, 979.2 km/h, still uses the normal digits.
  Show({.flags = flags::kKmh, .speed = 272.0F});
  EXPECT_EQ(Caption(Label::lblSpeedFG), "979");
  EXPECT_FALSE(core.view.IsVisible(Label::lblMachText));

  core.environment.decimal_separator = ',';
  Show({.flags = flags::kKmh, .speed = 272.01F});
  EXPECT_FALSE(core.view.IsVisible(Label::lblSpeedFG));
  EXPECT_TRUE(Visible(Picture::imgMach));
  EXPECT_TRUE(core.view.IsVisible(Label::lblMachSpeed));
  EXPECT_EQ(Caption(Label::lblMachText), "Mach 0,8");
  // 979.24 km/h reads 979 again, but padded to six places instead of three.
  EXPECT_EQ(Caption(Label::lblMachSpeed), "   979");

  // Back below the limit, the switch to the Mach display must be undone.
  Show({.flags = flags::kKmh, .speed = 100});
  EXPECT_TRUE(core.view.IsVisible(Label::lblSpeedFG));
  EXPECT_FALSE(Visible(Picture::imgMach));
  EXPECT_FALSE(core.view.IsVisible(Label::lblMachText));
}

TEST_F(ReadoutTest, EngineSpeedInThousandsAndGearTexts) {
  Show({.gear = 0, .rpm = 6543});
  EXPECT_EQ(Caption(Label::lblDrehZahlFG), " 6.5");
  // From 2 upwards the text is the value less one, so 7 shows 6. Value 11 would be gear 10, which
  // needs two digits, and the overflow mark stands in for it.
  const std::pair<std::uint8_t, std::string_view> gears[] = {
      {0, "R"}, {1, "N"}, {2, "1"}, {7, "6"}, {10, "9"}, {11, "-"}};  // one digit has room
  for (const auto& [gear, text] : gears) {
    Show({.gear = gear});
    EXPECT_EQ(Caption(Label::lblGear), text) << int{gear};
  }
}

TEST_F(ReadoutTest, LampsFollowTheirFlagBits) {
  const std::pair<std::uint16_t, Picture> lamps[] = {
      {flags::kIndicatorRight, Picture::imgBlRe}, {flags::kIndicatorLeft, Picture::imgBlLi},
      {flags::kHandbrake, Picture::imgBremse},    {flags::kTractionControl, Picture::imgTC},
      {flags::kPitLimiter, Picture::imgLimiter},  {flags::kRedLine, Picture::imgRedLine},
      {flags::kRedLine, Picture::imgRedLine2},    {flags::kHeadlights, Picture::imgLicht},
  };
  // The second record makes sure that a lamp goes out again once its bit is clear. The red line
  // bit drives two pictures and so has two rows.
  for (const auto& [bit, picture] : lamps) {
    Show({.flags = bit});
    EXPECT_TRUE(Visible(picture)) << Name(picture);
    Show({.flags = 0});
    EXPECT_FALSE(Visible(picture)) << Name(picture);
  }
}

TEST_F(ReadoutTest, DigitsTurnRedAtTheRedLineOrTooFastWithThePitLimiter) {
  Show({.flags = flags::kRedLine});
  EXPECT_EQ(DigitColour(), colours::kRed);
  Show({.flags = 0});
  EXPECT_EQ(DigitColour(), colours::kNavy);
  // 22 m/s is 79.2 km/h, 21.9 m/s 78.84 km/h: the limit is 79 in the shown unit.
  Show({.flags = flags::kPitLimiter | flags::kKmh, .speed = 22.0F});
  EXPECT_EQ(DigitColour(), colours::kRed);
  // 78.84 would round to 79 as a caption, so the colour has to come from the speed before
  // rounding.
  Show({.flags = flags::kPitLimiter | flags::kKmh, .speed = 21.9F});
  EXPECT_EQ(DigitColour(), colours::kNavy);
  Show({.flags = flags::kPitLimiter, .speed = 35.4F});  // 79.19 mph
  EXPECT_EQ(DigitColour(), colours::kRed);
  for (const Label digits : {Label::lblGear, Label::lblDrehZahlFG}) {
    EXPECT_EQ(core.view.label(digits).font_colour, colours::kRed);
  }
}

TEST_F(ReadoutTest, HeadlightRelayIsArmedOncePerRisingEdgeWhileTheSwitchIsOn) {
  // The lamp starts unlit, so the first record with the bit is itself a rising edge.
  Show({.flags = flags::kHeadlights});
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmDauerlicht));

  core.view.SetTimerEnabled(Timer::tmDauerlicht, false);  // the relay fired
  Show({.flags = flags::kHeadlights});                    // still on: no new edge
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
  // A record with the bit clear has to come between, or the next one would be no new edge.
  Show({.flags = 0});
  Show({.flags = flags::kHeadlights});
  EXPECT_TRUE(core.view.TimerEnabled(Timer::tmDauerlicht));

  core.view.SetTimerEnabled(Timer::tmDauerlicht, false);
  core.app.context().state.ImageDsTag = 0;  // the switch is off: the lamp only
  // Gives the next record a fresh edge, so that a timer that stays off is due to the switch alone.
  Show({.flags = 0});
  Show({.flags = flags::kHeadlights});
  EXPECT_TRUE(Visible(Picture::imgLicht));
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
}

// Byte C4 is an A with diaeresis in Windows-1252 and becomes the two bytes C3 84 in UTF-8; the
// ASCII characters before it stay as they are.
TEST_F(ReadoutTest, SecondDisplayTextIsShownAsWindows1252) {
  Show({.display2 = "Lap 3/10 \xC4"});
  EXPECT_EQ(Caption(Label::lblDisplay2), "Lap 3/10 \xC3\x84");
}

TEST_F(ReadoutTest, SpeedThatIsNotANumberEndsTheRecord) {
  Show({.flags = flags::kKmh, .speed = 10, .rpm = 1000});
  // Had the engine speed step run, its label would read 5.0; the speed label likewise keeps the 36
  // km/h of the record before.
  Show({.flags = flags::kKmh, .speed = std::numeric_limits<float>::quiet_NaN(), .rpm = 5000});
  EXPECT_EQ(Caption(Label::lblSpeedFG), " 36");
  EXPECT_EQ(Caption(Label::lblDrehZahlFG), " 1.0");  // a later step: not reached
}

}  // namespace
}  // namespace tachlyn
