#include "sim/standin_texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/simulator_text.h"
#include "link/insim_packets.h"
#include "race/driver_table.h"
#include "sim/race_script.h"

namespace tachlyn::standin {
namespace {

constexpr float kMachMetresPerSecond = 272;

// Cuts the text at 255 characters, as vsnprintf keeps the last of the 256 bytes for the closing
// zero. The attribute lets the compiler check each argument against its specifier, which is why
// callers turn 16-bit ports into unsigned for %u.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  std::array<char, 256> text{};
  va_list args;
  va_start(args, format);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  return text.data();
}

// A driver's name as the dashboard shows it, in UTF-8.
std::string ShownName(const Driver& driver) {
  FixedText<96> shown;
  AppendShownText(shown, NameText(StripColourCodes(NameOf(driver.player_name))));
  return std::string(shown.view());
}

// 15140 hundredths give 2 minutes, 151 % 60 = 31 seconds and 40 hundredths: "2:31.40".
std::string LapTime(std::uint32_t hundredths) {
  return Format("%u:%02u.%02u", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

// The boost in the unit the record's flag asks for.
std::string TurboText(const GaugeFrame& frame) {
  // frame.turbo is in bar, so only psi needs a factor: 1 bar shows as "14.5 psi".
  if ((frame.flags & sim::flags::kBar) != 0) return Format("%.2f bar", frame.turbo);
  return Format("%.1f psi", frame.turbo * 14.5038);
}

}  // namespace

std::string SessionText(const Options& options, std::uint32_t session_ms) {
  return Format("%s protocol   scenario %s   session %u:%02u",
                options.protocol == Protocol::Today ? "today's" : "old",
                ScenarioName(options.scenario).data(), session_ms / 60000, session_ms / 1000 % 60);
}

std::string InsimStatus(const StandinCore& core, const Status& insim_port) {
  const Options& options = core.options();
  const InsimSession& insim = core.insim();
  // Has to come first: the port is read from the optional just below, which needs a value.
  if (!options.insim_port) return "InSim: no port opened (start with /Insim=PORT)";
  const unsigned port = *options.insim_port;
  if (!insim_port.ok()) {
    return Format("InSim: port %u not available: %s", port, insim_port.error().c_str());
  }
  if (insim.Connected()) {
    return Format(
        "InSim: 127.0.0.1:%u connected, replies to port %u   NLI %u ms   SSG %u   last request "
        "%s",
        port, unsigned{insim.ReplyPort()}, insim.NodeLapInterval(), insim.GaugeRequest(),
        insim.LastRequest().c_str());
  }
  return Format("InSim: listening on 127.0.0.1:%u, waiting for %s   last %s", port,
                options.protocol == Protocol::Today ? "IS_ISI" : "ISI",
                insim.LastRequest().c_str());
}

std::string GaugeStatus(const StandinCore& core) {
  if (!core.SendsGauges()) return "Gauges: none sent";
  return Format("Gauges: %d records a second to 127.0.0.1:%u, %d sent", core.options().rate,
                unsigned{core.options().gauge_port}, core.RecordsSent());
}

bool AboveMach(const GaugeFrame& frame) { return frame.speed > kMachMetresPerSecond; }

std::string SpeedText(const GaugeFrame& frame) {
  // frame.speed is in metres per second: 50 shows as "180 km/h" or "112 mph".
  const bool kmh = (frame.flags & sim::flags::kKmh) != 0;
  return Format("%.0f %s", frame.speed * (kmh ? 3.6 : 2.2369363), kmh ? "km/h" : "mph");
}

std::string GearText(const GaugeFrame& frame) {
  // The record counts reverse as 0 and neutral as 1, so first gear is 2 and the shown number is
  // one less.
  if (frame.gear == 0) return "gear R";
  if (frame.gear == 1) return "gear N";
  return "gear " + std::to_string(frame.gear - 1);
}

std::string FiguresText(const GaugeFrame& frame) {
  return Format("%.1f m/s%s   %.0f rpm   turbo %s%s%s", frame.speed,
                AboveMach(frame) ? " (Mach)" : "", frame.rpm, TurboText(frame).c_str(),
                frame.shift_key ? "   Shift held" : "", frame.ctrl_key ? "   Ctrl held" : "");
}

std::string DisplayText(std::string_view name, const std::string& shown) {
  return std::string(name) + "  \"" + shown + '"';
}

RacePanel RacePanelAt(std::uint32_t script_ms, std::uint8_t players) {
  const SessionState state = RaceStateAt(script_ms, players);
  const bool qualifying = state.mode == RaceMode::Qualifying;
  RacePanel panel{"RACE  \u00B7  " + std::string(kTrack) + "  \u00B7  " +
                      (qualifying ? "QUALIFYING" : "RACE, 3 LAPS"),
                  qualifying ? "Best lap" : "Result",
                  {}};
  // `nodes` is indexed by player index, while `order` lists player indices by place; `results` has
  // to be searched, as its rows name their player.
  const auto nodes = NodesAt(script_ms, players);
  const auto results = ResultsAt(script_ms, players);
  const auto order = RunningOrderAt(script_ms, players);
  // The places around the viewed player, as many as the panel has rows.
  const auto viewed = static_cast<std::size_t>(
      std::find(order.begin(), order.end(), state.viewed_player) - order.begin());
  const std::size_t shown = std::min(order.size(), kRacePanelRows);
  // Puts the viewed player in the middle row and holds the rows inside the grid at both ends. With
  // 12 drivers and 5 rows, a viewed player at index 6 gives first = min(6 - 2, 7) = 4; at index 1
  // it is 0, where the inner min keeps the unsigned subtraction from wrapping; at index 11 it is
  // 7, so the last five are shown.
  const std::size_t first = std::min(viewed - std::min(viewed, shown / 2), order.size() - shown);
  for (std::size_t place = first; place < first + shown; ++place) {
    const std::uint8_t index = order[place];
    RaceRow row{std::to_string(place + 1) + ".   " + ShownName(DriverOf(index)),
                std::to_string(nodes[index].lap), "", index == state.viewed_player};
    // The number after "P" is the place in the results, which can differ from the running order. A
    // driver without a result keeps the empty text set above.
    for (std::size_t at = 0; at < results.size(); ++at) {
      if (results[at].player_index == index) {
        row.result = "P" + std::to_string(at + 1) + "  " + LapTime(results[at].time);
      }
    }
    panel.rows.push_back(std::move(row));
  }
  return panel;
}

std::string ReceivedText(const StandinCore& core) {
  return Format("%s\nClose requests %d\nKeys %d (light key \"%c\")\nHeadlights %s",
                core.insim().Upkeep().c_str(), core.CloseRequests(), core.KeyPresses(),
                core.options().light_key,
                core.LightsAlwaysOn() ? "always on (key)" : "as scripted");
}

std::string Joined(const std::deque<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // Tests the text so far, not the line number, so empty lines at the front add no line break.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace tachlyn::standin
