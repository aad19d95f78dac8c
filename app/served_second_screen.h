// The SecondScreen port on the program's HTTP server, fed from the view that mirrors the strip;
// each platform adds its random source, its network interfaces and its window.
#pragma once

#include "core/second_screen.h"
#include "dashboard/mirror_view.h"
#include "dashboard/web/second_screen_server.h"

namespace tachlyn {

class ServedSecondScreen : public SecondScreen {
 public:
  ServedSecondScreen(SecondScreenServer& server, MirrorView& strip)
      : server_(server), strip_(strip) {}

  // Serves the strip as it is now from the start on, and its changes once a frame.
  Status Start(std::string_view address, std::uint16_t port, std::string_view token) override;
  void Stop() override;

 protected:
  // Called once a frame while serving, on the thread of the view: what changed goes to the server.
  void Frame();

 private:
  // The platform's timer that calls Frame every 16 ms; it runs only while the strip is served, so
  // that an idle program is not woken for nothing.
  virtual void StartFrames() = 0;
  virtual void StopFrames() = 0;

  SecondScreenServer& server_;
  MirrorView& strip_;
};

}  // namespace tachlyn
