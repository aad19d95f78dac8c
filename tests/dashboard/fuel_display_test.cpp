/*
 * Feeds the core gauge records whose first display text carries or lacks a laps figure, and checks
 * what the fuel area makes of it: the bar's colour and position, the captions, the warning and the
 * clock timer's interval. LapsText places the figure, Laps and Fuel put it in a record, and the
 * base fixture's Show stamps the record and hands it to the core. Within a test the records go to
 * one core, so later expectations can rest on what earlier records left behind.
 */
#include <string>
#include <string_view>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

// A first display text whose characters 11 to 15 are a blank and the laps figure.
std::string LapsText(std::string_view laps) { return "Fuel 12.3L " + std::string(laps); }

// GoogleTest builds a new fixture for each test, so a test starts from a core that has only run
// FormCreate.
class FuelDisplayTest : public testing::GaugeTest {
 protected:
  // The colour ramp is filled by the start-up.
  void SetUp() override { core.app.FormCreate(); }

  // The second display text matters when there is no laps figure: the level then shows with "Lap
  // 3" and is blank with an empty text, so the default keeps it visible.
  void Fuel(std::string_view display1, float fuel = 0.453F, std::string_view display2 = "Lap 3") {
    Show({.car = "XFG", .fuel = fuel, .display1 = display1, .display2 = display2});
  }
  void Laps(std::string_view laps, float fuel = 0.453F) { Fuel(LapsText(laps), fuel); }

  [[nodiscard]] const RecordingView::GaugeState& Bar() const {
    return core.view.gauge(Gauge::gFuel);
  }
  [[nodiscard]] int ClockInterval() const { return core.view.timer(Timer::tmUhrzeit).interval; }
};

// Green goes into the second byte: 102 is 0x66, which gives kRed | 0x6600.
constexpr Colour RedWithGreen(int green) { return colours::kRed | static_cast<Colour>(green) << 8; }

// No record is sent, so FormCreate alone must have set both symbols.
TEST_F(FuelDisplayTest, StartUpLoadsTheSymbols) {
  EXPECT_EQ(core.view.picture(Picture::imgFuel).image_list, 0);
  EXPECT_EQ(core.view.picture(Picture::imgFuel).index, 0);
  EXPECT_EQ(core.view.picture(Picture::imgLaps).image_list, 0);
  EXPECT_EQ(core.view.picture(Picture::imgLaps).index, 1);
}

// The ramp step is the number of whole tenths above 1.5: 1.99 lies 4.9 tenths up, which is cut to
// step 4, green 102. 2.50 is step 10, yellow, and beyond it the bar takes the window colour.
TEST_F(FuelDisplayTest, BarTurnsFromYellowToRedOverTheLastLap) {
  struct Case {
    std::string_view laps;
    Colour bar;
  };
  // One laps figure for each of the ramp's eleven colours; the tenths are truncated.
  const Case cases[] = {
      {"1.50", RedWithGreen(0)},   {"1.65", RedWithGreen(26)},  {"1.75", RedWithGreen(51)},
      {"1.85", RedWithGreen(76)},  {"1.99", RedWithGreen(102)}, {"2.05", RedWithGreen(128)},
      {"2.15", RedWithGreen(153)}, {"2.25", RedWithGreen(178)}, {"2.35", RedWithGreen(204)},
      {"2.45", RedWithGreen(230)}, {"2.50", colours::kYellow},  {"2.51", colours::kWindow},
      {"9.00", colours::kWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laps);
    Laps(c.laps);
    EXPECT_EQ(Bar().back_colour, c.bar);
    // 1.50 itself gives no warning: the limit is exclusive.
    EXPECT_FALSE(State().FuelWarning);
    EXPECT_EQ(ClockInterval(), 20000);
  }
}

TEST_F(FuelDisplayTest, WarningBelowOneAndAHalfLapsUntilMoreFuelIsReported) {
  Laps("1.49");
  EXPECT_TRUE(State().FuelWarning);
  EXPECT_EQ(Bar().back_colour, colours::kRed);
  EXPECT_EQ(ClockInterval(), 1000);
  EXPECT_FALSE(Shown(Label::lblFuelWarning1));  // the clock timer blinks them

  // Shown by hand because no timer tick runs here; the labels were hidden already, so the checks
  // after refilling would otherwise prove nothing.
  core.view.SetVisible(Label::lblFuelWarning1, true);  // as a blink left it
  core.view.SetVisible(Label::lblFuelWarning2, true);
  Laps("3.0");  // refilled
  EXPECT_FALSE(State().FuelWarning);
  EXPECT_EQ(Bar().back_colour, colours::kWindow);
  EXPECT_EQ(ClockInterval(), 20000);
  EXPECT_FALSE(Shown(Label::lblFuelWarning1));
  EXPECT_FALSE(Shown(Label::lblFuelWarning2));

  // Raises the warning again, so that the next record has one to end.
  Laps("0.9");
  Fuel("no laps here");  // a text without the laps figure ends the warning too
  EXPECT_FALSE(State().FuelWarning);
  EXPECT_EQ(ClockInterval(), 20000);
}

TEST_F(FuelDisplayTest, LapsAverageAndLevel) {
  // 46% over 2.3 laps averages 20.0% a lap.
  Laps(" 2.3", 0.46F);
  EXPECT_TRUE(Shown(Label::lblRunden));
  EXPECT_TRUE(Shown(Label::lblDurchschnitt));
  EXPECT_EQ(Caption(Label::lblFuel), "46.0%");
  EXPECT_EQ(Caption(Label::lblRunden), "2.3");
  EXPECT_EQ(Caption(Label::lblDurchschnitt), "20.0%");
  EXPECT_EQ(Bar().progress, 46);

  // Below one lap the average keeps its text.
  Laps("0.8", 0.004F);
  EXPECT_EQ(Caption(Label::lblRunden), "0.8");
  // 0.4% over 0.8 laps would read 0.5%, so this is the text the record before left.
  EXPECT_EQ(Caption(Label::lblDurchschnitt), "20.0%");
  EXPECT_EQ(Caption(Label::lblFuel), "0.4%");
  EXPECT_EQ(Bar().progress, 1);  // the gauge's minimum
}

// The text has an r as its 11th character, where LapsText puts the blank. The level then gets two
// decimals instead of one.
TEST_F(FuelDisplayTest, WithoutLapsFigureOnlyTheLevelShows) {
  Fuel("no laps here", 0.453F, "Lap 3");
  EXPECT_FALSE(Shown(Label::lblRunden));
  EXPECT_FALSE(Shown(Label::lblDurchschnitt));
  EXPECT_EQ(Caption(Label::lblFuel), "45.30%");
  EXPECT_EQ(Bar().back_colour, colours::kWindow);
  EXPECT_EQ(Bar().progress, 45);

  Fuel("no laps here", 0.453F, "");
  EXPECT_EQ(Caption(Label::lblFuel), "");
}

TEST_F(FuelDisplayTest, LapsFigureIsReadWithAPointAndShownWithTheLocalesSeparator) {
  // Set after start-up, so the separator must be looked up when a record is shown.
  core.environment.decimal_separator = ',';
  Laps("2.34", 0.453F);
  EXPECT_EQ(Caption(Label::lblRunden), "2,3");
  EXPECT_EQ(Caption(Label::lblFuel), "45,3%");
  // The average uses the figure as read, not as shown: 45.3 / 2.34 is 19.36, while 45.3 / 2.3
  // would read 19,7.
  EXPECT_EQ(Caption(Label::lblDurchschnitt), "19,4%");
  EXPECT_EQ(Bar().back_colour, RedWithGreen(204));
}

TEST_F(FuelDisplayTest, LapsFigureMayCarryASign) {
  Laps("+2.3", 0.46F);
  EXPECT_EQ(Caption(Label::lblRunden), "2.3");
  EXPECT_EQ(Caption(Label::lblDurchschnitt), "20.0%");
  Laps("-0.5");
  EXPECT_EQ(Caption(Label::lblRunden), "-0.5");
  EXPECT_TRUE(State().FuelWarning);
}

TEST_F(FuelDisplayTest, LapsFigureThatIsNoNumberRefusesTheRecord) {
  // Leaves known values behind; the refused records below carry another fuel level and engine
  // speed, so a step that ran would show.
  Show({.car = "XFG", .gear = 3, .rpm = 7000, .fuel = 0.5F, .display1 = LapsText("3.0")});
  ASSERT_TRUE(Lit(Picture::imgS5));
  // The empty figure still leaves the blank at character 11, so it counts as a bad figure and not
  // as a text without one.
  for (const std::string_view bad : {"2,34", "abc", "", "nan", "1.2.3", "- 1", "+-1", "++1", "+"}) {
    SCOPED_TRACE(bad);
    // Hidden beforehand, because a step that showed the label before reading the figure would
    // otherwise go unnoticed.
    core.view.SetVisible(Label::lblRunden, false);
    Show({.car = "XFG", .gear = 3, .rpm = 0, .fuel = 0.1F, .display1 = LapsText(bad)});
    EXPECT_FALSE(Shown(Label::lblRunden));  // not even the step's first change
    EXPECT_EQ(Caption(Label::lblRunden), "3.0");
    EXPECT_EQ(Caption(Label::lblFuel), "50.0%");
    EXPECT_EQ(Bar().progress, 50);
    EXPECT_TRUE(Lit(Picture::imgS5));  // nor the ladder's, a later step
  }
  // The next record is handled normally.
  Show({.car = "XFG", .gear = 3, .rpm = 0, .fuel = 0.1F, .display1 = LapsText("3.0")});
  EXPECT_EQ(Bar().progress, 10);
  EXPECT_FALSE(Lit(Picture::imgS5));
}

}  // namespace
}  // namespace tachlyn
