/*
 * Joins the protocol session, an optional replay and the drive script behind calls that take a
 * time and return the bytes to send; the sending is left to the caller. Receive and Advance both
 * drive the session and pass its datagrams through ToDashboard, which logs them and picks the
 * port. With a replay loaded those two return nothing, and Replayed delivers instead. Callers pass
 * session time, which SessionMs derives from their clock, and ScriptMs turns it into the moment of
 * the script to show. OptionsOrExit reads the recording that the constructor copies into the
 * replay.
 */
#include "sim/standin_core.h"

#include <algorithm>
#include <cstdio>

#include "sim/drive_script.h"
#include "sim/insim_responder.h"
#include "sim/paddock_script.h"
#include "sim/race_script.h"
#include "sim/today_gauge.h"
#include "sim/today_responder.h"

namespace tachlyn::standin {
namespace {

constexpr std::size_t kTrafficLines = 10;
constexpr std::size_t kKeyLines = 6;
// Time stamps start again from 0 every four hours (a whole number of drive cycles): from 2^24 ms
// on (4 h 40 min) the dashboard would drop every record, so a stand-in left running keeps it
// alive; after the wrap the dashboard skips six records and goes on.
constexpr std::uint32_t kTimeStampWrapMs = 4 * 3600 * 1000;
// 14,400,000 lies below 2^24 = 16,777,216. Whole drive cycles make the stamp restart where the
// drive does.
static_assert(kTimeStampWrapMs < (1U << 24) && kTimeStampWrapMs % kDriveCycleMs == 0);

std::unique_ptr<InsimSession> SessionFor(const Options& options) {
  const ScriptClock script{options.at_ms};
  if (options.protocol == Protocol::Today) {
    return std::make_unique<today::TodayResponder>(options.scenario, script, options.players,
                                                   options.simulator);
  }
  return std::make_unique<InsimResponder>(options.scenario, script);
}

}  // namespace

StandinCore::StandinCore(const Options& options)
    : options_(options),
      session_(SessionFor(options)),
      traffic_(kTrafficLines, RecentLines::Repeats::Counted),
      keys_(kKeyLines, RecentLines::Repeats::Listed) {
  if (options.replay) replay_.emplace(*options.replay, options.insim_port);
}

// Uses the same held moment as the session's own clock, so gauges and race events show the same
// point of the script.
std::uint32_t StandinCore::ScriptMs(std::uint32_t session_ms) const {
  return ScriptClock{options_.at_ms}.At(session_ms);
}

std::uint32_t StandinCore::SessionMs(std::uint64_t elapsed_ms) const {
  return static_cast<std::uint32_t>(static_cast<double>(elapsed_ms) * options_.speed);
}

Outgoing StandinCore::Receive(std::span<const std::uint8_t> datagram, std::uint16_t source_port,
                              std::uint32_t now_ms) {
  // Read before the session takes the datagram, which may connect it. Only that change sets the
  // port, so a later datagram from another port does not redirect the replies.
  const bool was_connected = session_->Connected();
  auto replies = session_->Receive(datagram, now_ms);
  Report("in  ");
  if (replay_) {
    // The session only names what came; the recording answers.
    replay_->ProgramSent(now_ms);
    return {};
  }
  // Must precede ToDashboard, which reads the port for these very replies.
  if (session_->Connected() && !was_connected) dashboard_port_ = source_port;
  return ToDashboard(std::move(replies));
}

Outgoing StandinCore::Advance(std::uint32_t now_ms) {
  if (replay_) return {};
  const bool was_connected = session_->Connected();
  Outgoing outgoing = ToDashboard(session_->Advance(now_ms));
  // Reports a close once, at the step where it happens, and after that step's outgoing lines.
  if (was_connected && !session_->Connected()) Report("    ");
  return outgoing;
}

Outgoing StandinCore::ToDashboard(std::vector<Datagram> datagrams) {
  for (const Datagram& datagram : datagrams)
    traffic_.Add("out " + session_->NameOf(datagram));
  // A reply port of 0 asks for answers where the ISI came from.
  const std::uint16_t port = session_->ReplyPort() != 0 ? session_->ReplyPort() : dashboard_port_;
  return {port, std::move(datagrams)};
}

std::vector<Replay::Datagram> StandinCore::Replayed(std::uint32_t now_ms) {
  // Keeps the closing line below to one printing: the call that plays the last entry gets past
  // this check, later ones do not. An empty recording is done at once and prints nothing.
  if (!replay_ || replay_->Done()) return {};
  auto due = replay_->Due(now_ms);
  if (!due.empty()) traffic_.Add("out replayed");
  if (replay_->Done()) {
    PrintLine("replay done: " + std::to_string(replay_->Played()) + " datagrams");
  }
  return due;
}

bool StandinCore::SendsGauges() const {
  return !replay_ && Drives(options_.scenario) && options_.rate > 0;
}

std::uint32_t StandinCore::GaugeIntervalMs() const {
  // Whole milliseconds: a rate of 60 gives 16. The inner max prevents division by zero, the outer
  // one keeps rates above 1000 at 1 ms.
  return static_cast<std::uint32_t>(std::max(1, 1000 / std::max(1, options_.rate)));
}

Datagram StandinCore::NextGaugeRecord(std::uint32_t now_ms) {
  // The time stamp must rise from one record to the next for the dashboard to show it.
  const std::uint32_t ms = std::max(now_ms, last_record_ms_ + 1);
  // Kept unwrapped, while the record carries the remainder: 14,400,005 goes out as 5. Two calls at
  // 500 give 500 and 501, yet both draw the script at 500.
  last_record_ms_ = ms;
  last_frame_ = DriveFrameAt(ScriptMs(now_ms), lights_always_on_);
  ++records_sent_;
  return GaugeRecord(ms % kTimeStampWrapMs, ScriptMs(now_ms));
}

// Reads last_frame_ without a check, so NextGaugeRecord must fill it first.
Datagram StandinCore::GaugeRecord(std::uint32_t time, std::uint32_t script_ms) const {
  if (options_.protocol == Protocol::Today) {
    // The viewed player's car; no player while no race is on.
    const std::uint8_t player = Races(options_.scenario)
                                    ? PlayerIdAt(kViewedPlayer, script_ms, options_.players)
                                    : std::uint8_t{0};
    return today::EncodeGauge(*last_frame_, time, player, options_.outgauge_id);
  }
  const auto record = EncodeGaugeRecord(last_frame_->Fields(time));
  return {record.begin(), record.end()};
}

void StandinCore::Report(std::string_view mark) {
  traffic_.Add(std::string(mark) + session_->LastRequest());
  PrintLine("insim " + session_->LastRequest());
}

void StandinCore::KeyDown(std::string_view name, bool light_key, bool repeat) {
  // Held-key repeats count and are listed too; only the light switch ignores them.
  ++key_presses_;
  if (light_key && !repeat) lights_always_on_ = !lights_always_on_;
  NoteKey(name, "down");
}

void StandinCore::KeyUp(std::string_view name) { NoteKey(name, "up"); }

void StandinCore::NoteKey(std::string_view name, std::string_view what) {
  keys_.Add(std::string(name) + ' ' + std::string(what));
  PrintLine("key " + std::string(what) + ' ' + std::string(name));
}

void StandinCore::CloseRequested() {
  ++close_requests_;
  PrintLine("close request");
}

std::variant<Options, int> OptionsOrExit(std::span<const std::string> arguments) {
  // Looked for before parsing, so help wins even beside a bad option.
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    std::printf("%s", kUsage.data());
    return 0;
  }
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  auto parsed = ParseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "LFS.exe: %s\n%s", parsed.error().c_str(), kUsage.data());
    return 2;
  }
  Options options = std::move(parsed).value();
  if (!options.replay_path.empty()) {
    auto read = recording::ReadFile(options.replay_path);
    if (!read.ok()) {
      std::fprintf(stderr, "LFS.exe: --replay: %s\n", read.error().c_str());
      return 2;
    }
    // Shared, so copying the options does not copy the recording.
    options.replay = std::make_shared<const std::vector<recording::Entry>>(std::move(read).value());
  }
  return options;
}

void PrintLine(std::string_view line) {
  // The precision bounds the output, as a string_view need not end in a null character.
  std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stdout);
}

void PrintStart(long long pid, std::string_view cwd, std::span<const std::string> arguments) {
  PrintLine("started pid " + std::to_string(pid));
  PrintLine("cwd " + std::string(cwd));
  for (const std::string& argument : arguments)
    PrintLine("arg " + argument);
}

}  // namespace tachlyn::standin
