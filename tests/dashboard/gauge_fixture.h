// The real core fed with gauge records, each with the next time stamp so that it is shown.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "headless/headless_core.h"
#include "support/datagrams.h"

namespace tachlyn::testing {

class GaugeTest : public ::testing::Test {
 protected:
  void Show(GaugeFields fields) {
    fields.time = ++time_;
    core.Datagram(Gauge(fields));
  }
  [[nodiscard]] bool Lit(Picture picture) const { return core.view.picture(picture).visible; }
  [[nodiscard]] bool Shown(Label label) const { return core.view.label(label).visible; }
  [[nodiscard]] const std::string& Caption(Label label) const { return core.view.Caption(label); }
  [[nodiscard]] SharedState& State() { return core.app.context().state; }

  HeadlessCore core;

 private:
  std::uint32_t time_ = 0;
};

// The next float above `value`: the smallest engine speed that exceeds a threshold.
inline float Above(float value) {
  return std::nextafter(value, std::numeric_limits<float>::infinity());
}

}  // namespace tachlyn::testing
