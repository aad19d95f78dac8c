// Numbers as the dashboard writes them must read exactly as printf's "%W.Pf" would write them,
// ties and nearly-ties included, whichever way the formatting takes.
#include "dashboard/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "dashboard/number_caption.h"
#include "headless/recording_view.h"

namespace tachlyn {
namespace {

std::string Printf(double value, int width, int precision) {
  std::array<char, 400> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%*.*f", width, precision, value);
  return buffer.data();
}

void ExpectAsPrintf(double value, int width, int precision) {
  EXPECT_EQ(FormatFixed(value, {width, precision}, '.').view(), Printf(value, width, precision))
      << "value " << std::hexfloat << value << " precision " << precision;
}

TEST(FormatFixedTest, WritesAsPrintfDoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Exact ties round to even, values just off a tie round away from it, and what cannot be
  // rounded by a multiplication (very large numbers) is written in full.
  for (const double value : {0.0,
                             -0.0,
                             0.125,
                             0.375,
                             2.5,
                             3.5,
                             -2.5,
                             2.675,
                             1.005,
                             0.05,
                             -0.04,
                             0.45,
                             99.95,
                             999.5,
                             1e15 + 0.5,
                             1e22,
                             -1e300,
                             4503599627370495.5,
                             std::nextafter(0.125, 1.0),
                             std::nextafter(0.125, 0.0),
                             5e-324,
                             kInf,
                             -kInf}) {
    for (const int precision : {0, 1, 2, 3, 12}) {
      ExpectAsPrintf(value, 6, precision);
    }
  }
}

TEST(FormatFixedTest, AgreesWithPrintfOnManyGaugeValues) {
  // Float readings scaled as the gauges scale them, and decimals that sit on or near a tie.
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<float> reading(-2000.0F, 20000.0F);
  for (int i = 0; i < 200000; ++i) {
    const double value = static_cast<double>(reading(random)) * (i % 2 == 0 ? 100.0 / 3 : 0.01);
    ExpectAsPrintf(value, 3, i % 4);
    const double near_tie = (i - 100000) / 200.0 + 0.0025;
    ExpectAsPrintf(near_tie, 0, 2);
    ExpectAsPrintf(std::nextafter(near_tie, 1e9), 0, 2);
  }
}

// printf's spelling on Linux, sign included; Windows' C library drops the sign of a NaN, and the
// dashboard writes the same on both.
TEST(FormatFixedTest, WritesNanWithItsSign) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  for (const int precision : {0, 2}) {
    EXPECT_EQ(FormatFixed(kNan, {6, precision}, '.').view(), "   nan");
    EXPECT_EQ(FormatFixed(-kNan, {6, precision}, '.').view(), "  -nan");
  }
}

TEST(FormatFixedTest, PadsAndAddsTheAffixesAndTheSeparator) {
  EXPECT_EQ(FormatFixed(1.25, {6, 2, "Mach ", " bar"}, ',').view(), "Mach   1,25 bar");
  EXPECT_EQ(FormatFixed(-12345.678, {3, 1}, ',').view(), "-12345,7");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), {5, 1}, ',').view(), "  nan");
}

TEST(FormatInRoomTest, NumbersBeyondTheRoomShowTheOverflowMark) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    FixedFormat format;
    int room;
    std::string_view text;
  };
  const Case cases[] = {
      {999.4, {3, 0}, 3, "999"},
      {999.5, {3, 0}, 3, "---"},  // rounds to 1000
      {-99.4, {3, 0}, 3, "-99"},
      {-99.5, {3, 0}, 3, "---"},
      {5, {3, 0}, 3, "  5"},
      {99.94, {4, 1}, 4, "99,9"},
      {99.95, {4, 1}, 4, "--,-"},
      {3.4e40, {3, 1, "", "%"}, 6, "-,-%"},
      {3.4e40, {3, 2, "", "%"}, 6, "-,--%"},
      {-1e300, {3, 2, "", " bar"}, 6, "-,-- bar"},
      {kNan, {6, 0}, 6, "------"},
      {kInf, {3, 1, "Mach "}, 4, "Mach -,-"},
      {-kInf, {2, 1, "", "%"}, 5, "-,-%"},
      {9, {1, 0}, 1, "9"},
      {253, {1, 0}, 1, "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInRoom(c.value, c.format, c.room, ',').view(), c.text) << c.value;
  }
}

// A caption skips writing a number that reads as before; whatever comes in between, the label
// must always end up with the text of the last value.
TEST(NumberCaptionTest, LabelAlwaysShowsTheLastValue) {
  PlatformLog log;
  RecordingView view(log);
  NumberCaption caption(Label::lblTurboDruck, 6);
  constexpr FixedFormat kBar{3, 2, "", " bar"};
  constexpr FixedFormat kPsi{3, 2, "", " PSI"};
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Step {
    double value;
    FixedFormat format;
    char separator;
    const char* text;  // a text instead of a number when not null
  };
  const Step steps[] = {
      {1.234, kBar, '.', nullptr},
      {1.2349, kBar, '.', nullptr},  // same text
      {1.236, kBar, '.', nullptr},
      {1.236, kPsi, '.', nullptr},  // another suffix
      {1.236, kPsi, ',', nullptr},  // another separator
      {0, kPsi, ',', ""},
      {1.236, kPsi, ',', nullptr},  // after a text
      {-0.001, kBar, '.', nullptr},
      {0.001, kBar, '.', nullptr},  // "-0.00", then "0.00"
      {kNan, kBar, '.', nullptr},
      {kNan, kBar, '.', nullptr},
      {0.125, {0, 2}, '.', nullptr},
      {0.125, {0, 2}, '.', nullptr},
      {0.0, {0, 2}, '.', "--"},
      {0.125, {0, 2}, '.', nullptr},
      {1e300, kBar, '.', nullptr},  // the overflow mark
      {1e300, kBar, '.', nullptr},
  };
  for (const Step& step : steps) {
    if (step.text != nullptr) {
      caption.ShowText(view, step.text);
      EXPECT_EQ(view.Caption(Label::lblTurboDruck), step.text);
    } else {
      caption.Show(view, step.value, step.format, step.separator);
      EXPECT_EQ(view.Caption(Label::lblTurboDruck),
                FormatInRoom(step.value, step.format, 6, step.separator).view())
          << step.value;
    }
  }
}

}  // namespace
}  // namespace tachlyn
