// The second screen on Windows: the system's random source, the IPv4 addresses of the adapters
// that are up, and the window with the links and the QR code.
#pragma once

#include <windows.h>

#include <memory>

#include "app/served_second_screen.h"
#include "app/win32/frame_timer.h"
#include "app/win32/second_screen_window.h"

namespace tachlyn {

// 16 bytes from the system's random source.
std::array<std::uint8_t, 16> SystemRandomBytes();
// The IPv4 addresses of the adapters that are up, dotted, in the system's order.
std::vector<std::string> AdapterAddresses();

class Win32SecondScreen final : public ServedSecondScreen {
 public:
  Win32SecondScreen(SecondScreenServer& server, MirrorView& strip, HWND owner)
      : ServedSecondScreen(server, strip), owner_(owner), frames_([this] { Frame(); }) {}

  std::array<std::uint8_t, 16> RandomBytes() override { return SystemRandomBytes(); }
  std::vector<std::string> LocalAddresses() override { return AdapterAddresses(); }
  Firewall FirewallCheck() override;
  void ShowLinks(std::string_view text, std::span<const std::string> links) override;

 private:
  void ResumeFrames() override { frames_.Resume(); }
  void PauseFrames() override { frames_.Pause(); }

  HWND owner_;
  FrameTimer frames_;
  std::unique_ptr<SecondScreenWindow> window_;
};

}  // namespace tachlyn
