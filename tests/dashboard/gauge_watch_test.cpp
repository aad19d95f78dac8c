// Gauge records that stop while the connection is open dim the large digits; the next record
// lights them again.
#include <array>
#include <limits>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

constexpr std::array<Label, 3> kDigits = {Label::lblSpeedFG, Label::lblDrehZahlFG, Label::lblGear};

class GaugeWatchTest : public testing::GaugeTest {
 protected:
  void SetUp() override { core.Click(MenuItem::StartconnectiontoLFS1); }

  void Tick() { core.Tick(Timer::tmGaugeWatch); }
  [[nodiscard]] bool Watching() const { return core.view.TimerEnabled(Timer::tmGaugeWatch); }
  // The font colour of all three readouts, or 0 when they differ.
  [[nodiscard]] Colour DigitColour() const {
    const Colour colour = core.view.label(kDigits[0]).font_colour;
    for (const Label id : kDigits) {
      if (core.view.label(id).font_colour != colour) return 0;
    }
    return colour;
  }
};

TEST_F(GaugeWatchTest, DigitsDimAfterTwoTicksWithoutARecord) {
  EXPECT_EQ(core.view.TimerInterval(Timer::tmGaugeWatch), 1000);
  ASSERT_TRUE(Watching());
  Show({.speed = 30});
  Tick();  // the record came within this second
  Tick();
  EXPECT_EQ(DigitColour(), colours::kNavy);
  Tick();
  EXPECT_EQ(DigitColour(), colours::kUnlitDigits);
  EXPECT_FALSE(Watching());  // nothing more to watch until a record comes

  Show({.speed = 30});
  EXPECT_EQ(DigitColour(), colours::kNavy);
  EXPECT_TRUE(Watching());
}

TEST_F(GaugeWatchTest, RecordsBetweenTheTicksKeepTheDigitsLit) {
  for (int second = 0; second < 10; ++second) {
    Show({.speed = 30});
    Tick();
  }
  EXPECT_EQ(DigitColour(), colours::kNavy);
}

TEST_F(GaugeWatchTest, AConnectionThatNeverBringsARecordDimsThemToo) {
  Tick();
  Tick();
  EXPECT_EQ(DigitColour(), colours::kUnlitDigits);
}

TEST_F(GaugeWatchTest, ARefusedRecordLeavesTheReadoutsDimmedAndTheNextShownOneLightsThem) {
  Show({.flags = sim::flags::kShiftLight});  // red digits
  Tick();
  Tick();
  Tick();
  ASSERT_EQ(DigitColour(), colours::kUnlitDigits);
  Show({.speed = std::numeric_limits<float>::quiet_NaN()});  // no step can show it
  EXPECT_EQ(DigitColour(), colours::kUnlitDigits);
  Show({.flags = sim::flags::kShiftLight});
  EXPECT_EQ(DigitColour(), colours::kRed);
}

TEST_F(GaugeWatchTest, RunsOnlyWhileTheConnectionIsOpen) {
  HeadlessCore unconnected;
  EXPECT_FALSE(unconnected.view.TimerEnabled(Timer::tmGaugeWatch));

  Show({.speed = 30});
  core.Click(MenuItem::Quit1);
  Tick();  // stops itself and leaves the digits as they are
  EXPECT_FALSE(Watching());
  EXPECT_EQ(DigitColour(), colours::kNavy);
}

}  // namespace
}  // namespace tachlyn
