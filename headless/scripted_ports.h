// Ports for running the core without a window, a network or a desktop: they do what a script
// told them and record what the core asked of them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/desktop.h"
#include "core/link.h"
#include "core/ports.h"
#include "core/second_screen.h"
#include "headless/platform_log.h"

namespace tachlyn {

struct SentDatagram {
  std::uint16_t port;
  std::vector<std::uint8_t> bytes;
  std::uint16_t from = 0;  // the sender's local port; 0 when it has none
};

class RecordingLink final : public Link {
 public:
  void Send(std::span<const std::uint8_t> datagram, std::uint16_t port) override;
  [[nodiscard]] bool IsSenderActive() const override { return sender_active_; }
  void DeactivateSender() override { sender_active_ = false; }
  std::vector<std::string> ActivateListener(std::uint16_t extra_port) override;
  [[nodiscard]] bool IsListenerActive() const override { return !listen_ports_.empty(); }
  void DeactivateListener() override { listen_ports_.clear(); }

  std::vector<SentDatagram> TakeSent() { return std::exchange(sent_, {}); }
  [[nodiscard]] const std::vector<SentDatagram>& sent() const { return sent_; }
  // The ports the listener is bound to, in the order they were bound.
  [[nodiscard]] const std::vector<std::uint16_t>& ListenPorts() const { return listen_ports_; }
  [[nodiscard]] bool IsListening(std::uint16_t port) const;
  // The local port the sender's datagrams leave from, a fixed stand-in for the ephemeral port the
  // system would choose. Only a connection has it: a datagram sent while no listener is active
  // (a script that answers packets before any start) has none.
  static constexpr std::uint16_t kSenderPort = 49152;
  // Ports that the next activation cannot bind; the other ports are bound all the same.
  std::vector<std::uint16_t> failing_ports;

 private:
  std::vector<SentDatagram> sent_;
  bool sender_active_ = false;
  std::vector<std::uint16_t> listen_ports_;
};

class ScriptedDesktop final : public Desktop {
 public:
  explicit ScriptedDesktop(PlatformLog& log) : log_(log) {}

  [[nodiscard]] ScreenSize PrimaryScreenSize() override { return screen; }
  [[nodiscard]] std::optional<ScreenRect> TaskbarRect() override { return taskbar; }
  [[nodiscard]] bool TaskbarAutoHidden() override { return taskbar_auto_hidden; }
  [[nodiscard]] std::optional<WindowId> FindSimulatorWindow() override;
  WindowMove MoveWindow(WindowId window, int x, int y, int width, int height) override;
  void BringWindowToTop(WindowId window) override;
  KeyDelivery SendKeyDown(WindowId window, std::uint8_t key_code) override;
  KeyDelivery SendKeyUp(WindowId window, std::uint8_t key_code) override;
  void SendCloseRequest(WindowId window) override;
  [[nodiscard]] ScreenPoint CursorPos() override { return cursor; }
  void SetCursorPos(ScreenPoint point) override;
  [[nodiscard]] bool ScreensaverActive() override { return screensaver; }
  [[nodiscard]] bool LowPowerActive() override { return low_power; }
  [[nodiscard]] bool PowerOffActive() override { return power_off; }
  void SetScreensaverActive(bool active) override;
  void SetLowPowerActive(bool active) override;
  void SetPowerOffActive(bool active) override;
  void KeepDisplayOn(bool on) override;

  ScreenSize screen{1280, 1024};
  std::optional<ScreenRect> taskbar;
  bool taskbar_auto_hidden = false;
  bool simulator_window = false;
  ScreenPoint cursor{640, 512};
  bool screensaver = true;
  bool low_power = false;
  bool power_off = false;
  bool display_kept_on = false;
  // What becomes of every key sent: a simulator run as administrator refuses them.
  KeyDelivery key_delivery = KeyDelivery::Sent;
  WindowMove window_move = WindowMove::Moved;

 private:
  PlatformLog& log_;
};

class ScriptedDialogs final : public Dialogs {
 public:
  struct Reply {
    Answer answer = Answer::Closed;
    std::optional<std::string> file;  // for the file dialog; nothing means cancelled
  };

  explicit ScriptedDialogs(PlatformLog& log) : log_(log) {}

  Answer Inform(std::string_view text, Buttons buttons) override;
  std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                      FileFilter filter) override;

  // Answers for the next dialogs, in order. A dialog with no answer queued is closed: an OK box
  // with OK, a Yes/No box without Yes, a file dialog cancelled.
  std::deque<Reply> replies;
  // The texts of the error reports on screen; nobody closes them unless a test does.
  std::vector<std::string> shown_errors;

 private:
  void ShowError(std::string_view text) override;
  [[nodiscard]] bool ErrorShown(std::string_view text) const override;

  PlatformLog& log_;
};

class ScriptedClock final : public Clock {
 public:
  [[nodiscard]] LocalTime Now() override { return now; }
  LocalTime now{2026, 1, 1, 12, 0, 0};
};

class ScriptedEnvironment final : public Environment {
 public:
  explicit ScriptedEnvironment(PlatformLog& log) : log_(log) {}

  [[nodiscard]] std::string ExecutableFolder() override { return folder; }
  [[nodiscard]] bool FileExists(std::string_view path) override;  // the real file system
  // Logged; ends as `start_outcome` says.
  ProcessStart StartProcess(std::string_view program, std::string_view command_line,
                            std::string_view working_folder) override;
  // The real file system, unless the save is to fail.
  Status SaveFile(const std::string& path, std::string_view text, FileReaders readers) override;
  void WriteStandardError(std::string_view line) override;
  [[nodiscard]] char DecimalSeparator() override { return decimal_separator; }
  void Terminate() override;

  std::string folder = "./";
  char decimal_separator = '.';
  bool terminated = false;
  bool fail_next_save = false;  // the next save fails and leaves the file as it was
  ProcessStart start_outcome = ProcessStart::Started;

 private:
  PlatformLog& log_;
};

// Serves nothing: records what the core asked for, and fails a start when told to.
class ScriptedSecondScreen final : public SecondScreen {
 public:
  explicit ScriptedSecondScreen(PlatformLog& log) : log_(log) {}

  Status Start(std::string_view address, std::uint16_t port, std::string_view token) override;
  void Stop() override;
  // 0, 1, ... 15, then 16, 17, ... 31 at the next call: each token differs.
  std::array<std::uint8_t, 16> RandomBytes() override;
  std::vector<std::string> LocalAddresses() override { return addresses; }
  Firewall FirewallCheck() override { return firewall; }
  void ShowLinks(std::string_view text, std::span<const std::string> links) override;

  [[nodiscard]] bool Serving() const { return serving_; }

  std::vector<std::string> addresses = {"127.0.0.1", "192.168.1.20"};
  Firewall firewall = Firewall::Open;
  Status next_start = Status::Ok();  // what the next start answers; later ones succeed

 private:
  PlatformLog& log_;
  bool serving_ = false;
  std::uint8_t next_byte_ = 0;
};

}  // namespace tachlyn
