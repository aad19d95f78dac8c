/*
 * Starts and stops the server together with the frame timer, and in between publishes the strip
 * only on frames where it changed.
 */
#include "app/served_second_screen.h"

namespace tachlyn {

std::string ServedSecondScreen::Start(std::string_view address, std::uint16_t port,
                                      std::string_view token) {
  // No address in the settings: every IPv4 address of the machine.
  std::string failure = server_.Start(SecondScreenAddress{
      address.empty() ? "0.0.0.0" : std::string(address), port, std::string(token)});
  if (failure.empty()) {
    server_.Publish(strip_.State());
    StartFrames();
  }
  return failure;
}

void ServedSecondScreen::Stop() {
  // The reverse of Start: the frames end before the server they publish to.
  StopFrames();
  server_.Stop();
}

void ServedSecondScreen::Frame() {
  if (strip_.TakeChanged() && server_.Running()) server_.Publish(strip_.State());
}

}  // namespace tachlyn
