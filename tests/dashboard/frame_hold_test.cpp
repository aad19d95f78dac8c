#include "dashboard/frame_hold.h"

#include <gtest/gtest.h>

#include <string>

namespace tachlyn {
namespace {

// A paint asked for soon after a paint waits for the frame to end, but never more than two
// thirds of a frame, in whole milliseconds.
TEST(FrameHoldTest, HoldsUntilTheFrameEndsButNotPastTwoThirdsOfIt) {
  using std::chrono::milliseconds;
  using std::chrono::nanoseconds;
  constexpr nanoseconds k60Hz = kDefaultFrame;
  constexpr nanoseconds k120Hz{8'333'333};
  struct Case {
    nanoseconds frame;
    nanoseconds since;
    milliseconds held;
  };
  const Case cases[] = {
      {k60Hz, nanoseconds{0}, milliseconds{11}},         {k60Hz, milliseconds{5}, milliseconds{11}},
      {k60Hz, milliseconds{6}, milliseconds{11}},        {k60Hz, milliseconds{10}, milliseconds{7}},
      {k60Hz, nanoseconds{16'600'000}, milliseconds{1}}, {k120Hz, nanoseconds{0}, milliseconds{5}},
      {k120Hz, milliseconds{4}, milliseconds{5}},        {k120Hz, milliseconds{7}, milliseconds{2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.since.count()) + " ns after a paint, frame " +
                 std::to_string(c.frame.count()) + " ns");
    EXPECT_EQ(FrameHold(c.frame, c.since), c.held);
  }
}

}  // namespace
}  // namespace tachlyn
