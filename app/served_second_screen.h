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

  // Serves the strip as it is now from the start on, and its changes once a frame while a page
  // follows them.
  Status Start(std::string_view address, std::uint16_t port, std::string_view token) override;
  void Stop() override;

 protected:
  // Called once a frame while frames run, on the thread of the view: what changed goes to the
  // server; with no stream open, the frames pause until one opens.
  void Frame();

 private:
  // The platform's frames, which call Frame once a frame of the screen. Resumed from any thread
  // (a thread of the server, as a stream opens), paused on the thread of the view. They run only
  // while a page follows the strip, so that a program serving no page is not woken.
  virtual void ResumeFrames() = 0;
  virtual void PauseFrames() = 0;

  SecondScreenServer& server_;
  MirrorView& strip_;
};

}  // namespace tachlyn
