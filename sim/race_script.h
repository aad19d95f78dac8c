// The scripted race: a pure function of the time since the session started.
//
// One cycle, repeated: five drivers race three laps on Blackwood (splits, laps, node positions,
// a result row as each one finishes), the race is restarted, the same drivers qualify for three
// laps (a result row for every new best lap, in best-lap order, state with race mode 2), and the
// session is restarted again.
//
// A larger grid (today's protocol, up to 48 players) adds a field of quicker cars to the five, AI
// drivers all on the host's connection: they take the places ahead of them, so the viewed player
// runs near the back.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tachlyn::standin {

// Today's car of every driver but those of the field's mod.
inline constexpr std::string_view kRaceCar = "XRT";
// The mod a few of the field drive, as today's packets carry it: its SkinID 5882E6, lowest byte
// first.
inline constexpr std::string_view kModCar = "\xE6\x82X";

struct Driver {
  std::string_view user_name;
  std::string_view player_name;  // may hold "^" colour codes and the simulator's other escapes
  std::uint8_t player_id;
  std::string_view car = kRaceCar;  // in today's packets
};
// The drivers by player index (their place in the simulator's list of players).
inline constexpr std::array<Driver, 5> kDrivers = {{
    {"anna", "^1Anna ^7Berg", 11},
    {"bruno", "^4Bruno Keller", 12},
    {"chloe", "^2Chloe ^7Martin", 13},
    {"dmitri", "^3Dmitri Volkov", 14},
    {"emma", "^5Emma Lind", 15},
}};
inline constexpr auto kScriptedDrivers = static_cast<std::uint8_t>(kDrivers.size());
// Today's simulator has up to 48 players in a race.
inline constexpr std::uint8_t kMostPlayers = 48;
inline constexpr std::uint8_t kViewedPlayer = 2;

// A driver of a grid of any size: the scripted five, then the field: three drivers from abroad in
// the mod car, named in Cyrillic, Polish and Japanese as the simulator writes such names, then
// "Field Car 09" and on.
[[nodiscard]] const Driver& DriverOf(std::uint8_t player_index);
inline constexpr std::string_view kTrack = "BL1";
inline constexpr std::uint8_t kWeather = 1;
inline constexpr std::uint8_t kWind = 1;
inline constexpr std::uint16_t kNodeCount = 500;
inline constexpr std::uint16_t kFinishNode = 120;

enum class RaceMode : std::uint8_t { Race = 0, Qualifying = 2 };

struct SessionState {
  bool in_session = true;
  RaceMode mode = RaceMode::Race;
  std::uint8_t viewed_player = kViewedPlayer;
  std::uint8_t player_total = kScriptedDrivers;
  std::uint8_t result_total = 0;
};

struct ResultRow {
  std::uint8_t player_index = 0;
  std::uint32_t time = 0;  // hundredths: the race time, or the best lap in qualifying
  std::uint16_t laps = 0;
  std::uint32_t driven = 0;    // hundredths: all laps completed in the session
  std::uint32_t best_lap = 0;  // hundredths
  // Hundredths: the race time, or in qualifying the time into the session when the row was given.
  std::uint32_t session_time = 0;
};

struct RaceEvent {
  enum class Kind : std::uint8_t { State, Restart, Split, Lap, Result };
  std::uint32_t at_ms = 0;  // since the session started
  Kind kind = Kind::State;
  std::uint8_t player_index = 0;   // Split, Lap
  std::uint8_t split = 0;          // 1 to 3
  std::uint32_t time = 0;          // hundredths: split time or lap time
  std::uint32_t elapsed = 0;       // hundredths since the driver's start: Split, Lap
  std::uint16_t laps_done = 0;     // laps completed: Split, Lap
  RaceMode mode = RaceMode::Race;  // of the session that a Restart begins
  std::uint8_t result_index = 0;   // Result
  ResultRow row;                   // Result
};

struct NodeEntry {
  std::uint8_t player_id = 0;
  std::uint16_t lap = 0;
  std::uint16_t node = 0;
  double share = 0;  // of the lap in progress, from the finish line
};
// The track is a round of this length: a car's X/Y on the map follow from its share of the lap.
inline constexpr double kTrackMetres = 2500;

// Every function of the script takes the number of players in the grid, 5 to kMostPlayers.

// The events of the session with from_ms < at_ms <= to_ms, in time order.
[[nodiscard]] std::vector<RaceEvent> RaceEventsBetween(std::uint32_t from_ms, std::uint32_t to_ms,
                                                       std::uint8_t players = kScriptedDrivers);

[[nodiscard]] SessionState RaceStateAt(std::uint32_t ms, std::uint8_t players = kScriptedDrivers);
// The result rows at a time, row 0 first.
[[nodiscard]] std::vector<ResultRow> ResultsAt(std::uint32_t ms,
                                               std::uint8_t players = kScriptedDrivers);
// Every driver's lap and node at a time, by player index.
[[nodiscard]] std::vector<NodeEntry> NodesAt(std::uint32_t ms,
                                             std::uint8_t players = kScriptedDrivers);

// Player indices in running order (the leader first) at a time.
[[nodiscard]] std::vector<std::uint8_t> RunningOrderAt(std::uint32_t ms,
                                                       std::uint8_t players = kScriptedDrivers);

inline constexpr std::uint8_t kRaceLaps = 3;
inline constexpr std::uint8_t kQualifyingMinutes = 10;
// Where the splits lie, as shares of a lap from the finish line.
inline constexpr std::array<double, 3> kSplitShares = {0.3, 0.55, 0.8};

// The moments of one cycle, in ms from its start.
struct CycleTimes {
  std::uint32_t race_over_ms = 0;  // the last driver has finished the race
  std::uint32_t first_restart_ms = 0;
  std::uint32_t qualifying_start_ms = 0;
  std::vector<std::uint32_t> qualifying_done_ms;  // by player index
  std::uint32_t second_restart_ms = 0;
  std::uint32_t cycle_ms = 0;
};
[[nodiscard]] const CycleTimes& TimesOfCycle(std::uint8_t players = kScriptedDrivers);

}  // namespace tachlyn::standin
