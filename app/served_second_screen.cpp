#include "app/served_second_screen.h"

namespace tachlyn {

Status ServedSecondScreen::Start(std::string_view address, std::uint16_t port,
                                 std::string_view token) {
  // No address in the settings: every IPv4 address of the machine.
  Status started = server_.Start(SecondScreenAddress{
      address.empty() ? "0.0.0.0" : std::string(address), port, std::string(token)});
  if (started.ok()) {
    server_.Publish(strip_.State());
    StartFrames();
  }
  return started;
}

void ServedSecondScreen::Stop() {
  StopFrames();
  server_.Stop();
}

void ServedSecondScreen::Frame() {
  if (strip_.TakeChanged() && server_.Running()) server_.Publish(strip_.State());
}

}  // namespace tachlyn
