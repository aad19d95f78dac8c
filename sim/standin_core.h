// What the stand-in LFS.exe does, whatever window and sockets carry it: it answers each InSim
// datagram, advances the session, builds the gauge records, keeps the latest traffic and keys
// for its window, switches the headlights on the light key, and reports on standard output what
// it receives. The Qt shell (standin_link, standin_window) and the Win32 shell (win32/) give it
// their clock, datagrams and window messages, and send what it returns.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/gauge_frame.h"
#include "sim/insim_session.h"
#include "sim/options.h"
#include "sim/recent_lines.h"
#include "sim/replay.h"

namespace tachlyn::standin {

// Datagrams for the dashboard, all to one port of 127.0.0.1.
struct Outgoing {
  std::uint16_t port = 0;
  std::vector<Datagram> datagrams;
};

class StandinCore {
 public:
  // How often the shell calls Advance: race events and node positions are looked at this often.
  static constexpr std::uint32_t kSessionStepMs = 20;

  explicit StandinCore(const Options& options);

  [[nodiscard]] const Options& options() const { return options_; }
  [[nodiscard]] const InsimSession& insim() const { return *session_; }
  // The moment of the script the session plays `session_ms` after it started: that time, or the
  // moment held with --at.
  [[nodiscard]] std::uint32_t ScriptMs(std::uint32_t session_ms) const;
  // The session's time after `elapsed_ms` on the shell's clock, at the chosen --speed.
  [[nodiscard]] std::uint32_t SessionMs(std::uint64_t elapsed_ms) const;

  // A datagram at the InSim port from `source_port`, `now_ms` into the session: the replies.
  [[nodiscard]] Outgoing Receive(std::span<const std::uint8_t> datagram, std::uint16_t source_port,
                                 std::uint32_t now_ms);
  // What the session sends from the last call up to `now_ms`; nothing while replaying.
  [[nodiscard]] Outgoing Advance(std::uint32_t now_ms);
  // With --replay: the recorded datagrams due up to `now_ms`.
  [[nodiscard]] std::vector<Replay::Datagram> Replayed(std::uint32_t now_ms);

  // Whether gauge records are sent, and at which interval.
  [[nodiscard]] bool SendsGauges() const;
  [[nodiscard]] std::uint32_t GaugeIntervalMs() const;
  // The gauge record to send `now_ms` into the session, for the gauge port.
  [[nodiscard]] Datagram NextGaugeRecord(std::uint32_t now_ms);
  [[nodiscard]] const std::optional<GaugeFrame>& LastFrame() const { return last_frame_; }
  [[nodiscard]] int RecordsSent() const { return records_sent_; }

  // The latest InSim traffic, newest first: "in  NPL 3", "out STA", "out IS_NPL  x4".
  [[nodiscard]] const std::deque<std::string>& Traffic() const { return traffic_.Lines(); }

  // A key message of the window, by the key's name ("4", "A", "0x70"). The light key switches
  // the headlights to permanent, or back to what the session says (the dashboard's relay sends
  // it to keep them on); a key held down and repeating switches nothing.
  void KeyDown(std::string_view name, bool light_key, bool repeat);
  void KeyUp(std::string_view name);
  void CloseRequested();
  [[nodiscard]] bool LightsAlwaysOn() const { return lights_always_on_; }
  // The latest keys, newest first: "4 down", "4 up".
  [[nodiscard]] const std::deque<std::string>& Keys() const { return keys_.Lines(); }
  [[nodiscard]] int KeyPresses() const { return key_presses_; }
  [[nodiscard]] int CloseRequests() const { return close_requests_; }

 private:
  Outgoing ToDashboard(std::vector<Datagram> datagrams);
  [[nodiscard]] Datagram GaugeRecord(std::uint32_t time, std::uint32_t script_ms) const;
  // Notes and prints what the InSim side last took in, or why it closed.
  void Report(std::string_view mark);
  void NoteKey(std::string_view name, std::string_view what);

  Options options_;
  std::unique_ptr<InsimSession> session_;
  std::optional<Replay> replay_;
  RecentLines traffic_;
  RecentLines keys_;
  std::uint16_t dashboard_port_ = 0;  // where the last ISI came from
  std::optional<GaugeFrame> last_frame_;
  std::uint32_t last_record_ms_ = 0;
  int records_sent_ = 0;
  int key_presses_ = 0;
  int close_requests_ = 0;
  bool lights_always_on_ = false;
};

// The options of a command line (the arguments after the program's path), or the exit status
// when the stand-in ends at once: 0 after --help printed the usage, 2 after a bad option was told
// on standard error.
[[nodiscard]] std::variant<Options, int> OptionsOrExit(std::span<const std::string> arguments);

// One line on standard output, flushed at once: a test reads it while the stand-in runs.
void PrintLine(std::string_view line);

// How the stand-in was started, before anything else: "started pid N", "cwd DIR", and an
// "arg ..." line for each argument, the program's own path first.
void PrintStart(long long pid, std::string_view cwd, std::span<const std::string> arguments);

}  // namespace tachlyn::standin
