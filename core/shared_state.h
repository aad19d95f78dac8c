// The values that several parts of the program share: the settings, and the flags and texts
// that one part writes and others read. Everything runs on the main thread, one event at a time.
#pragma once

#include <string>

#include "core/desktop.h"
#include "core/link.h"
#include "core/ports.h"
#include "core/second_screen.h"
#include "core/settings.h"
#include "core/view.h"

namespace tachlyn {

struct SharedState {
  Settings settings;
  int ImageDsTag = 1;             // LightsAlwaysOn at run time: the tag of imgDS, 1 = on
  std::string TrackText;          // track name with its code, from state packets
  bool RedDigits = false;         // paint the three large digit readouts red (per record)
  bool FuelWarning = false;       // the fuel warning blinks
  bool QuitConfirmed = false;     // the shutdown pause is over; the window may close
  LocalTime ConnectionStartTime;  // when the connection was last started
  int CarIndex = 20;              // row of the car in use in the car table (the unknown car)
  bool EndRequested = false;      // the start-up asked the program to end before its event loop
};

// The ports the core talks to the world through.
struct Ports {
  View& view;
  Link& link;
  Desktop& desktop;
  Dialogs& dialogs;
  Clock& clock;
  Environment& environment;
  SecondScreen& second_screen;
};

}  // namespace tachlyn
