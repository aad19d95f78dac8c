// The real App behind a view that does nothing, with scripted ports and the link of the
// benchmark's choice.
#pragma once

#include "app/app.h"
#include "bench/null_view.h"
#include "headless/scripted_ports.h"

namespace tachlyn {

template <typename LinkType>
struct BenchCore {
  PlatformLog log;
  NullView view;
  LinkType link;
  ScriptedDesktop desktop{log};
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  ScriptedSecondScreen second_screen{log};
  App app{Ports{view, link, desktop, dialogs, clock, environment, second_screen}};
};

}  // namespace tachlyn
