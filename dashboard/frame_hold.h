// The pacing rule of the dashboard windows: a change asked to be painted sooner than a frame
// after the last paint is held back until the frame is due, but never more than two thirds of a
// frame. The last third is left for the paint itself and for a late wake-up, so that every change
// is on screen within one frame of its arrival.
#pragma once

#include <algorithm>
#include <chrono>

namespace tachlyn {

// The frame of a screen that does not tell its refresh rate: 60 a second.
inline constexpr std::chrono::nanoseconds kDefaultFrame{16'666'667};

// How long a paint asked for `since` the last paint is held back, in whole milliseconds.
[[nodiscard]] constexpr std::chrono::milliseconds FrameHold(std::chrono::nanoseconds frame,
                                                            std::chrono::nanoseconds since) {
  using std::chrono::milliseconds;
  return std::min(std::chrono::ceil<milliseconds>(frame - since),
                  std::chrono::floor<milliseconds>(frame * 2 / 3));
}

}  // namespace tachlyn
