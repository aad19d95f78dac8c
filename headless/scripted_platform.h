// All the core talks to but its view, scripted: the recording link and the scripted desktop,
// dialogs, clock and environment, with the log they write to. A harness adds the view it needs and
// wires the core to both.
#pragma once

#include "core/shared_state.h"
#include "headless/platform_log.h"
#include "headless/scripted_ports.h"

namespace tachlyn {

struct ScriptedPlatform {
  ScriptedPlatform() = default;
  // The ports keep references to the log.
  ScriptedPlatform(const ScriptedPlatform&) = delete;
  ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

  // The ports of a core that shows itself in `view`.
  [[nodiscard]] Ports PortsWith(View& view) {
    return Ports{view, link, desktop, dialogs, clock, environment, second_screen};
  }

  PlatformLog log;
  RecordingLink link;
  ScriptedDesktop desktop{log};
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  ScriptedSecondScreen second_screen{log};
};

}  // namespace tachlyn
