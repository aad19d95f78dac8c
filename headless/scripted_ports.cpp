/*
 * Stands in for the network, the desktop, the dialogs, the environment and the second screen while
 * the core runs without them. Calls from the core are mostly written to the shared log as short
 * text lines, and their answers come from fields that a script or test sets beforehand. Some of
 * those fields serve once: a forced failure or a queued reply is used up by the call that meets
 * it. File checks and saves are the exception, as they reach the real file system.
 */
#include "headless/scripted_ports.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/replace_file.h"
#include "core/utf8_path.h"
#include "link/simulator.h"

namespace tachlyn {
namespace {

// Only a mark that a window was found: the methods that take a window here ignore which one it is.
constexpr WindowId kSimulatorWindow = 0x5F;

std::string Hex(std::uint8_t code) {
  // Room enough: "0x1B" needs 5 characters with its closing zero, and a byte has at most two hex
  // digits.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "0x%02X", code);
  return text.data();
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void RecordingLink::Send(std::span<const std::uint8_t> datagram, std::uint16_t port) {
  sender_active_ = true;
  // The source port is the listener's state at this moment; activating the listener later does not
  // change datagrams already recorded.
  sent_.push_back({port,
                   {datagram.begin(), datagram.end()},
                   IsListenerActive() ? kSenderPort : std::uint16_t{0}});
}

bool RecordingLink::IsListening(std::uint16_t port) const {
  return std::ranges::find(listen_ports_, port) != listen_ports_.end();
}

// Binds the fixed port and, when it is neither 0 nor the same port, the extra one. Returns a
// message for each port that failed; one failure does not keep the other port from being bound.
std::vector<std::string> RecordingLink::ActivateListener(std::uint16_t extra_port) {
  std::vector<std::uint16_t> ports = {sim::kListenPort};
  if (extra_port != 0 && extra_port != sim::kListenPort) ports.push_back(extra_port);
  std::vector<std::string> failures;
  for (const std::uint16_t port : ports) {
    // A port already bound is passed over, so a repeated call neither lists it twice nor makes it
    // fail.
    if (std::ranges::find(listen_ports_, port) != listen_ports_.end()) continue;
    if (std::ranges::find(failing_ports, port) != failing_ports.end()) {
      failures.push_back("Cannot listen on 127.0.0.1:" + std::to_string(port) +
                         ": the script made it fail");
    } else {
      listen_ports_.push_back(port);
    }
  }
  // Failures last for one call: a port that failed now is bound when the core tries again.
  failing_ports.clear();
  return failures;
}

std::optional<WindowId> ScriptedDesktop::FindSimulatorWindow() {
  if (!simulator_window) return std::nullopt;
  return kSimulatorWindow;
}

// The outcome is the one set in `window_move`; the call is logged even when that is a refusal.
WindowMove ScriptedDesktop::MoveWindow(WindowId /*window*/, int x, int y, int width, int height) {
  log_.Add("movesim " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
           " " + std::to_string(height));
  return window_move;
}

void ScriptedDesktop::BringWindowToTop(WindowId /*window*/) { log_.Add("raisesim"); }
KeyDelivery ScriptedDesktop::SendKeyDown(WindowId /*window*/, std::uint8_t key_code) {
  log_.Add("keydown " + Hex(key_code));
  return key_delivery;
}
KeyDelivery ScriptedDesktop::SendKeyUp(WindowId /*window*/, std::uint8_t key_code) {
  log_.Add("keyup " + Hex(key_code));
  return key_delivery;
}
void ScriptedDesktop::SendCloseRequest(WindowId /*window*/) { log_.Add("closesim"); }

void ScriptedDesktop::SetCursorPos(ScreenPoint point) {
  // The same field the `cursor` event sets, so the core's own move replaces the scripted place.
  cursor = point;
  log_.Add("cursor " + std::to_string(point.x) + " " + std::to_string(point.y));
}

void ScriptedDesktop::SetScreensaverActive(bool active) {
  screensaver = active;
  log_.Add("screensaver " + OnOff(active));
}
void ScriptedDesktop::SetLowPowerActive(bool active) {
  low_power = active;
  log_.Add("lowpower " + OnOff(active));
}
void ScriptedDesktop::SetPowerOffActive(bool active) {
  power_off = active;
  log_.Add("poweroff " + OnOff(active));
}
void ScriptedDesktop::KeepDisplayOn(bool on) {
  display_kept_on = on;
  log_.Add(on ? "display kept on" : "display free");
}

// Takes the oldest queued reply, even for a message that has only an Ok button. A script that
// queues `no` for a question must therefore count the messages shown before it. With an empty
// queue an Ok message is answered Ok, and another keeps the default answer of Reply.
Answer ScriptedDialogs::Inform(std::string_view text, Buttons buttons) {
  log_.Add("message " + std::string(text));
  Reply reply;
  if (!replies.empty()) {
    reply = replies.front();
    replies.pop_front();
  } else if (buttons == Buttons::Ok) {
    reply.answer = Answer::Ok;
  }
  return reply.answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(std::string_view title,
                                                     std::string_view /*default_ext*/,
                                                     FileFilter /*filter*/) {
  log_.Add("filedialog " + std::string(title));
  // Shares its queue with Inform, so replies must be queued in the order the dialogs appear. No
  // reply means no file chosen.
  if (replies.empty()) return std::nullopt;
  Reply reply = replies.front();
  replies.pop_front();
  return reply.file;
}

// Takes no reply from the queue. The text is also kept apart from the log, so ErrorShown still
// finds it after a dump has emptied the log.
void ScriptedDialogs::ShowError(std::string_view text) {
  log_.Add("message " + std::string(text));
  shown_errors.emplace_back(text);
}

bool ScriptedDialogs::ErrorShown(std::string_view text) const {
  return std::ranges::find(shown_errors, text) != shown_errors.end();
}

bool ScriptedEnvironment::FileExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code error;
  // The overload with an error code does not throw on a file system error; the answer is then
  // false, as it is for a folder.
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

ProcessStart ScriptedEnvironment::StartProcess(std::string_view program,
                                               std::string_view command_line,
                                               std::string_view working_folder) {
  log_.Add("startsim " + std::string(program) + "|" + std::string(command_line) + "|" +
           std::string(working_folder));
  return start_outcome;
}

Status ScriptedEnvironment::SaveFile(const std::string& path, std::string_view text,
                                     FileReaders readers) {
  // The exchange clears the flag, so one save fails and the next goes through. The failed save
  // leaves the file untouched.
  if (std::exchange(fail_next_save, false)) return Status::Failed(path + ": failed as scripted");
  return ReplaceFileContents(path, text, readers);
}

void ScriptedEnvironment::WriteStandardError(std::string_view line) {
  log_.Add("stderr " + std::string(line));
}

void ScriptedEnvironment::Terminate() {
  // Unlike a real end of the process, this returns to the caller, and the script can go on to a
  // dump.
  terminated = true;
  log_.Add("terminate");
}

Status ScriptedSecondScreen::Start(std::string_view address, std::uint16_t port,
                                   std::string_view token) {
  log_.Add("serve " + std::string(address) + ":" + std::to_string(port) + " " + std::string(token));
  // A scripted failure serves one start, after which starts succeed again. `serving_` is left as
  // it was on failure.
  Status answer = std::exchange(next_start, Status::Ok());
  if (answer.ok()) serving_ = true;
  return answer;
}

void ScriptedSecondScreen::Stop() {
  // Logged only when something was being served, so a second Stop in a row leaves no line.
  if (std::exchange(serving_, false)) log_.Add("serve stop");
}

// Counts upwards instead of drawing at random, so that runs repeat exactly. The count goes on from
// call to call: 16 bytes starting at n are followed by 16 starting at n + 16.
std::array<std::uint8_t, 16> ScriptedSecondScreen::RandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  for (std::uint8_t& byte : bytes)
    byte = next_byte_++;
  return bytes;
}

void ScriptedSecondScreen::ShowLinks(std::string_view text, std::span<const std::string> links) {
  // One log line however many links there are: text "T" with links "a" and "b" gives "links T | a
  // | b".
  std::string line = "links " + std::string(text);
  for (const std::string& link : links)
    line += " | " + link;
  log_.Add(std::move(line));
}

}  // namespace tachlyn
