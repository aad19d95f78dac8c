// The second screen on Linux: the system's random source, the machine's IPv4 addresses from the
// system (getifaddrs), and the window with the links and the QR code.
#pragma once

#include <QPointer>
#include <QTimer>

#include "app/qt/second_screen_dialog.h"
#include "app/served_second_screen.h"

namespace tachlyn {

// 16 bytes from the system's random source.
std::array<std::uint8_t, 16> SystemRandomBytes();
// The IPv4 addresses of the interfaces that are up and running, dotted, in the system's order.
std::vector<std::string> InterfaceAddresses();

class QtSecondScreen final : public ServedSecondScreen {
 public:
  QtSecondScreen(SecondScreenServer& server, MirrorView& strip, QWidget* parent)
      : ServedSecondScreen(server, strip), parent_(parent) {
    frames_.setInterval(kFrameMs);
    QObject::connect(&frames_, &QTimer::timeout, [this] { Frame(); });
  }

  std::array<std::uint8_t, 16> RandomBytes() override { return SystemRandomBytes(); }
  std::vector<std::string> LocalAddresses() override { return InterfaceAddresses(); }
  // A Linux firewall is the administrator's own setting, and none asks the user.
  Firewall FirewallCheck() override { return Firewall::Open; }
  void ShowLinks(std::string_view text, std::span<const std::string> links) override;

 private:
  static constexpr int kFrameMs = 16;

  // Queued to the timer's thread, the thread of the view, from whichever thread resumes.
  void ResumeFrames() override {
    QMetaObject::invokeMethod(
        &frames_, [this] { frames_.start(); }, Qt::QueuedConnection);
  }
  void PauseFrames() override { frames_.stop(); }

  QWidget* parent_;
  QTimer frames_;
  QPointer<SecondScreenDialog> dialog_;  // null once the closed window is deleted
};

}  // namespace tachlyn
