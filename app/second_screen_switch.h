// The popup-menu item Secondscreen1: serving the strip to browsers on the local network, switched
// on and off by the user and kept across restarts in [Second screen] of Tachlyn.ini.
#pragma once

#include "core/context.h"

namespace tachlyn {

class SecondScreenSwitch {
 public:
  explicit SecondScreenSwitch(Context& context) : context_(context) {}

  // At program start: a stored Port that is no port number is told (the default is used), and a
  // second screen left on serves at once.
  void StartUp();
  // Ticked: stops serving. Unticked: makes a token if there is none, serves, and shows where.
  // Either way the settings are saved at once.
  void Secondscreen1Click();
  // At quit: stops serving and leaves the setting as it is, so that the next start serves again.
  void Stop();

 private:
  // Makes a token unless the settings hold one; answers whether it did.
  bool MakeTokenIfNeeded();
  // Opens the port and ticks the item; a port that cannot be opened is told and leaves the item
  // unticked. Answers whether the strip is served.
  bool Serve();
  void ShowLinks();
  void Save();

  Context& context_;
};

}  // namespace tachlyn
