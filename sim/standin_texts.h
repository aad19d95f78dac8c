// What the stand-in's window says, the same in the Qt and the Win32 window: the connection, the
// car, the race, and what came from the dashboard. Texts are Latin-1 ("\xb7" is a middle dot).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"
#include "link/outgauge_record.h"
#include "sim/gauge_frame.h"
#include "sim/standin_core.h"

namespace tachlyn::standin {

// A lamp of the car panel: the flag that lights it, its name and its colour when lit (0xRRGGBB).
struct Lamp {
  std::uint16_t flag;
  std::string_view name;
  std::uint32_t rgb;
};
inline constexpr std::array<Lamp, 8> kLamps = {{
    {sim::flags::kShiftLight, "SHIFT", 0xE62828},
    {sim::flags::kRedLine, "RED LINE", 0xE62828},
    {sim::flags::kHeadlights, "LIGHTS", 0x50AAFF},
    {sim::flags::kIndicatorLeft, "< LEFT", 0x3CC85A},
    {sim::flags::kIndicatorRight, "RIGHT >", 0x3CC85A},
    {sim::flags::kHandbrake, "HANDBRAKE", 0xE6781E},
    {sim::flags::kPitLimiter, "PIT", 0xE6C828},
    {sim::flags::kTractionControl, "TC", 0xE6C828},
}};

inline constexpr std::string_view kTitle = "LIVE FOR SPEED  \xb7  simulator stand-in";

// "old protocol   scenario all   session 1:05"
[[nodiscard]] std::string SessionText(const Options& options, std::uint32_t session_ms);
// The InSim port's state and the gauge stream, one line each; `insim_port` is how opening the
// InSim port went.
[[nodiscard]] std::string InsimStatus(const StandinCore& core, const Status& insim_port);
[[nodiscard]] std::string GaugeStatus(const StandinCore& core);

// The car panel: speed in the record's unit, gear, and the line of figures below them.
[[nodiscard]] bool AboveMach(const GaugeFrame& frame);
[[nodiscard]] std::string SpeedText(const GaugeFrame& frame);
[[nodiscard]] std::string GearText(const GaugeFrame& frame);
[[nodiscard]] std::string FiguresText(const GaugeFrame& frame);
// Display1  "12.3 laps"
[[nodiscard]] std::string DisplayText(std::string_view name, const std::string& shown);

// The race panel at a moment of the script, drivers in running order.
struct RaceRow {
  std::string driver;  // "1.   Anna Berg"
  std::string lap;
  std::string result;  // "P1  2:31.40", or empty
  bool viewed = false;
};
struct RacePanel {
  std::string title;
  std::string result_heading;  // "Result", "Best lap"
  std::vector<RaceRow> rows;
};
// A larger grid shows the kRacePanelRows places around the viewed player.
inline constexpr std::size_t kRacePanelRows = 5;
[[nodiscard]] RacePanel RacePanelAt(std::uint32_t script_ms,
                                    std::uint8_t players = kScriptedDrivers);

// What the dashboard did: upkeep, close requests, keys and the headlights.
[[nodiscard]] std::string ReceivedText(const StandinCore& core);

// Lines joined with line breaks.
[[nodiscard]] std::string Joined(const std::deque<std::string>& lines);

}  // namespace tachlyn::standin
