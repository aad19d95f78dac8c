// The real core wired to the recording view and the scripted ports: what the headless driver
// runs, and what the core tests drive.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/app.h"
#include "headless/recording_view.h"
#include "headless/scripted_platform.h"

namespace tachlyn {

class HeadlessCore : public ScriptedPlatform {
 public:
  HeadlessCore() = default;
  HeadlessCore(const HeadlessCore&) = delete;
  HeadlessCore& operator=(const HeadlessCore&) = delete;

  // A received datagram, with the port it came from when that is known.
  void Datagram(std::span<const std::uint8_t> bytes,
                std::optional<std::uint16_t> source_port = std::nullopt);
  // A timer fires, as a real one would: only while it is enabled.
  void Tick(Timer timer);
  void Click(MenuItem item);
  // A close request from outside (the window manager, the system's log-off).
  void Close();
  // A termination signal: the first is a close request, a later one ends the program at once.
  void Signal();
  // A character typed into Edit1, inserted at the caret when the core accepts it.
  void Type(char32_t character);
  // The text of Edit1 deleted.
  void DeleteText();

  [[nodiscard]] bool WindowClosed() const { return window_closed_; }

  RecordingView view{log};
  App app{PortsWith(view)};

 private:
  void HandleCloseRequest();

  bool window_closed_ = false;
};

}  // namespace tachlyn
