/*
 * Checks the elapsed-time text on its own, then the clock labels of the whole core. The fixture
 * sets the core's clock by hand and fires tmUhrzeit itself, so the tests need no waiting. A
 * connection is made at a chosen time, and later ticks are measured from it.
 */
#include "dashboard/clock_display.h"

#include <string_view>

#include "gauge_fixture.h"

namespace tachlyn {
namespace {

// The exact times are subtracted: the minute turns exactly one minute after the start, whatever
// the milliseconds of either time.
TEST(ElapsedText, WholeMinutesAndHoursOfTheExactDifferenceModuloADay) {
  struct Case {
    std::string_view name;
    LocalTime start;
    LocalTime now;
    std::string_view text;
  };
  // In the first row the minute fields differ by five, but only 4 min 59 s have passed, hence
  // 00:04. Of 25 hours, 01:00 is left once the whole day is taken off. A clock set back gives
  // 00:00 and does not wrap round to 23:30.
  const Case cases[] = {
      {"seconds dropped", {2026, 5, 4, 10, 0, 30}, {2026, 5, 4, 10, 5, 29}, "00:04"},
      {"minute complete", {2026, 5, 4, 10, 0, 30}, {2026, 5, 4, 10, 5, 31}, "00:05"},
      {"over midnight", {2026, 5, 4, 23, 50, 0}, {2026, 5, 5, 0, 10, 0}, "00:20"},
      {"over a year's end", {2026, 12, 31, 23, 0, 0}, {2027, 1, 1, 1, 2, 0}, "02:02"},
      {"past 24 hours", {2026, 5, 4, 10, 0, 0}, {2026, 5, 5, 11, 0, 0}, "01:00"},
      {"clock set back", {2026, 5, 4, 10, 0, 0}, {2026, 5, 4, 9, 30, 0}, "00:00"},
      {"1 min 0.05 s", {2026, 5, 4, 10, 0, 59, 900}, {2026, 5, 4, 10, 1, 59, 950}, "00:01"},
      {"1 min less 0.05 s", {2026, 5, 4, 10, 0, 59, 900}, {2026, 5, 4, 10, 1, 59, 850}, "00:00"},
      {"1 ms short of 5 min", {2026, 5, 4, 10, 0, 30, 999}, {2026, 5, 4, 10, 5, 30, 998}, "00:04"},
      {"5 min to the ms", {2026, 5, 4, 10, 0, 30, 999}, {2026, 5, 4, 10, 5, 30, 999}, "00:05"},
      {"1 ms short of 1 h", {2026, 5, 4, 23, 30, 0, 1}, {2026, 5, 5, 0, 30, 0, 0}, "00:59"},
      {"next second, 1 ms", {2026, 5, 4, 10, 0, 0, 999}, {2026, 5, 4, 10, 0, 1, 0}, "00:00"},
      {"set back by 1 ms", {2026, 5, 4, 10, 0, 0, 1}, {2026, 5, 4, 10, 0, 0, 0}, "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElapsedText(c.start, c.now).view(), c.text) << c.name;
  }
}

class ClockDisplayTest : public testing::GaugeTest {
 protected:
  // The clock is set first because the start-up already writes the time into lblUhrzeit.
  void SetUp() override {
    core.clock.now = {2026, 5, 4, 7, 5, 0};
    core.app.FormCreate();
  }
  // The clock must be set before the click, since the time of connecting becomes the start of the
  // count.
  void Connect(LocalTime at) {
    core.clock.now = at;
    core.Click(MenuItem::StartconnectiontoLFS1);
  }
  void TickAt(LocalTime at) {
    core.clock.now = at;
    core.Tick(Timer::tmUhrzeit);
  }
  void ShowWarnings(bool first, bool second) {
    core.view.SetVisible(Label::lblFuelWarning1, first);
    core.view.SetVisible(Label::lblFuelWarning2, second);
  }
  [[nodiscard]] std::pair<bool, bool> Warnings() const {
    return {Shown(Label::lblFuelWarning1), Shown(Label::lblFuelWarning2)};
  }
};

TEST_F(ClockDisplayTest, StartUpShowsTheTimeWithTheTimerStillOff) {
  EXPECT_EQ(Caption(Label::lblUhrzeit), "07:05");
  EXPECT_EQ(core.view.timer(Timer::tmUhrzeit).interval, 20000);
  EXPECT_FALSE(core.view.timer(Timer::tmUhrzeit).enabled);
}

TEST_F(ClockDisplayTest, TickShowsTimeOfDayAndTimeSinceTheConnection) {
  Connect({2026, 5, 4, 23, 50, 0});
  // 20 min 59 s after the start: both labels drop the seconds, and the count runs on over
  // midnight.
  TickAt({2026, 5, 5, 0, 10, 59});
  EXPECT_EQ(Caption(Label::lblUhrzeit), "00:10");
  EXPECT_EQ(Caption(Label::lblUhrzeitCounter), "00:20");

  Connect({2026, 5, 5, 0, 11, 0});  // starting again counts from 00:00
  // From 00:11 to 09:03 is 8 h 52 min; counted from the first connection it would be 09:13.
  TickAt({2026, 5, 5, 9, 3, 0});
  EXPECT_EQ(Caption(Label::lblUhrzeit), "09:03");
  EXPECT_EQ(Caption(Label::lblUhrzeitCounter), "08:52");
}

TEST_F(ClockDisplayTest, FuelWarningLabelsBlinkInStepOnlyWhileTheWarningIsOn) {
  Connect({2026, 5, 4, 8, 0, 0});
  // The labels differ on purpose: a tick that toggled them or made them equal would show.
  ShowWarnings(true, false);
  TickAt({2026, 5, 4, 8, 0, 20});
  EXPECT_EQ(Warnings(), std::make_pair(true, false));  // no warning: untouched

  State().FuelWarning = true;
  ShowWarnings(false, false);
  TickAt({2026, 5, 4, 8, 0, 21});
  EXPECT_EQ(Warnings(), std::make_pair(true, true));
  TickAt({2026, 5, 4, 8, 0, 22});
  EXPECT_EQ(Warnings(), std::make_pair(false, false));
}

}  // namespace
}  // namespace tachlyn
