// What every part of the core works with: the ports to the world, the shared values, and the
// menu's tick marks.
#pragma once

#include "core/menu_ticks.h"
#include "core/shared_state.h"

namespace tachlyn {

struct Context {
  explicit Context(Ports p) : ports(p), ticks(p.view) {}

  Ports ports;
  SharedState state;
  MenuTicks ticks;

  [[nodiscard]] View& view() const { return ports.view; }
  [[nodiscard]] int language() const { return state.settings.Language; }
};

}  // namespace tachlyn
