// Docks the dashboard as a borderless strip 105 pixels high at the strip's scale (round(105 s)) at
// the bottom of the usable screen area and fits the simulator's window into the rest; hands the
// keyboard back to the simulator. The screen, the strip and the simulator's window are all
// measured in the screen's own pixels, so the two windows meet exactly at any scale.
#pragma once

#include <optional>

#include "core/context.h"
#include "core/simulator_focus.h"
#include "core/strip_scale.h"

namespace tachlyn {

class Arrangement final : public SimulatorFocus {
 public:
  static constexpr int kDashboardHeight = kDesignHeight;
  static constexpr int kCursorAbove = 20;

  explicit Arrangement(Context& context) : context_(context) {}

  // The menu command "Rearange display"; also the last step of the start-up. What became of the
  // move of the simulator's window, when there is one.
  std::optional<WindowMove> Rearangedisplay1Click();
  // Raises and activates the simulator's window, then puts the cursor above the dashboard.
  void BringLfsToFront() override;
  void MoveCursorAboveDisplay();

 private:
  Context& context_;
};

}  // namespace tachlyn
