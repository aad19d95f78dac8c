#include "app/served_second_screen.h"

namespace tachlyn {

Status ServedSecondScreen::Start(std::string_view address, std::uint16_t port,
                                 std::string_view token) {
  server_.OnStreamOpened([this] { ResumeFrames(); });
  // No address in the settings: every IPv4 address of the machine.
  Status started = server_.Start(SecondScreenAddress{
      address.empty() ? "0.0.0.0" : std::string(address), port, std::string(token)});
  if (started.ok()) {
    // What a stream sends first; the frames bring what changed since.
    static_cast<void>(strip_.TakeChanged());
    server_.Publish(strip_.State());
  }
  return started;
}

void ServedSecondScreen::Stop() {
  server_.Stop();
  PauseFrames();
}

void ServedSecondScreen::Frame() {
  if (!server_.Running() || server_.OpenStreams() == 0) {
    PauseFrames();
    // A stream that opened between the count and the pause found the frames running and left
    // them so: they go on for it.
    if (server_.Running() && server_.OpenStreams() > 0) ResumeFrames();
    return;
  }
  if (strip_.TakeChanged()) server_.Publish(strip_.State());
}

}  // namespace tachlyn
