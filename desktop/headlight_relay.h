// The headlight relay and its hotkey: when the headlights come on and the light switch imgDS is
// on, the simulator's window gets a key-down of the hotkey one second later (tmDauerlicht).
#pragma once

#include "core/context.h"
#include "desktop/arrangement.h"

namespace tachlyn {

class HeadlightRelay {
 public:
  HeadlightRelay(Context& context, Arrangement& arrangement)
      : context_(context), arrangement_(arrangement) {}

  // Start-up duty: the light switch picture and its tag from LightsAlwaysOn.
  void StartUp(bool lights_always_on);

  // A character typed into Edit1; returns whether it is inserted.
  bool Edit1KeyPress(char32_t typed);
  void Edit1Change();
  void imgDSClick();
  // Returns true when the simulator's window refused the key: it runs with more rights than this
  // program (as administrator).
  [[nodiscard]] bool tmDauerlichtTimer();
  // Quit: the key-up of the hotkey, which the relay never sends itself.
  void ReleaseKey();

 private:
  Context& context_;
  Arrangement& arrangement_;
};

}  // namespace tachlyn
