/*
 * Works out who is connected, who is in the race and who owns which car, from the time alone. It
 * is told twice: MakeCycle lists the changes as events of one cycle, and the functions ending in
 * "At" compute the state at a moment from the same offsets. The two have to agree, so a new or
 * moved event needs the matching change in the state functions. All times hang on TimesOfCycle of
 * the race script, and the cycle repeats without end, except that player ids alternate between
 * cycles.
 */
#include "sim/paddock_script.h"

#include <algorithm>

namespace tachlyn::standin {
namespace {

constexpr std::uint32_t kStepMs = 1000;        // between the spectator's connect, rename and leave
constexpr std::uint32_t kBackToPitsMs = 1500;  // after a qualifier's last lap
// The clear comes before the joins, and both have to come before the cycle ends, 1000 ms after the
// second restart; otherwise they would fall into the next cycle.
constexpr std::uint32_t kClearAfterRestartMs = 200;
constexpr std::uint32_t kJoinAfterRestartMs = 400;
// An index that does not move with the grid: the leaver of a 48-player grid is still the last
// scripted driver.
constexpr auto kLeaver = static_cast<std::uint8_t>(kScriptedDrivers - 1);
// Ids of the players who joined again after a /clear: the first ids plus this, every other cycle.
constexpr std::uint8_t kRejoinIdStep = 64;
// PlayerIdAt narrows the sum to a std::uint8_t, so the highest id of a full grid has to fit after
// the step is added.
static_assert(kDrivers[0].player_id + kMostPlayers + kRejoinIdStep < 256);

// The driver swap, from the start of qualifying: the co-driver connects, takes the car, the
// driver's connection leaves; the driver comes back, takes the car back, the co-driver leaves.
constexpr std::uint32_t kCoDriverInMs = 3000;
// The order keeps the car's owner connected throughout: the co-driver is there from 3000 to 10000
// and owns the car from 4000 to 9000, while the driver is away only from 5000 to 8000.
constexpr std::uint32_t kSwapMs = 4000;
constexpr std::uint32_t kDriverOutMs = 5000;
constexpr std::uint32_t kDriverBackMs = 8000;
constexpr std::uint32_t kSwapBackMs = 9000;
constexpr std::uint32_t kCoDriverOutMs = 10000;
constexpr std::uint32_t kRenameMs = 6000;

using Kind = PaddockEvent::Kind;

// Half-open, so a state changes in the very millisecond of its event, which PaddockEventsBetween
// reports when to_ms is that millisecond.
bool Within(std::uint32_t t, std::uint32_t from, std::uint32_t to) { return t >= from && t < to; }

std::uint32_t InCycle(std::uint32_t ms, std::uint8_t players) {
  return ms % TimesOfCycle(players).cycle_ms;
}

// The times are offsets from the start of a cycle. The list is written by topic and put in time
// order at the end.
std::vector<PaddockEvent> MakeCycle(std::uint8_t players) {
  const CycleTimes& times = TimesOfCycle(players);
  const Connection spectator = SpectatorOf(players);
  const Connection co_driver = CoDriverOf(players);
  const Connection driver = ConnectionOf(kSwappedPlayer);
  const std::uint32_t q = times.qualifying_start_ms;
  const std::uint32_t clear = times.second_restart_ms + kClearAfterRestartMs;
  const Connection renamed = ConnectionOf(kRenamedPlayer);
  std::vector<PaddockEvent> events = {
      {q + kRenameMs, Kind::Rename, 0, {renamed.id, renamed.user_name, kRenamedName}},
      {clear, Kind::Rename, 0, renamed},
      {times.race_over_ms + kStepMs, Kind::Connect, 0, spectator},
      {times.race_over_ms + 2 * kStepMs,
       Kind::Rename,
       0,
       {spectator.id, spectator.user_name, kSpectatorRenamed}},
      {times.race_over_ms + 3 * kStepMs, Kind::Disconnect, 0, spectator},
      {q + kCoDriverInMs, Kind::Connect, 0, co_driver},
      {q + kSwapMs, Kind::Swap, kSwappedPlayer, co_driver, driver.id},
      {q + kDriverOutMs, Kind::Disconnect, 0, driver},
      {q + kDriverBackMs, Kind::Connect, 0, driver},
      {q + kSwapBackMs, Kind::Swap, kSwappedPlayer, driver, co_driver.id},
      {q + kCoDriverOutMs, Kind::Disconnect, 0, co_driver},
      {clear, Kind::Clear},
  };
  for (std::uint8_t i = 0; i < players; ++i) {
    // Each player returns by his own finishing time, so the returns are spread out, whereas the
    // joins below share one moment.
    events.push_back({times.qualifying_done_ms[i] + kBackToPitsMs,
                      i == kLeaver ? Kind::LeaveRace : Kind::ToPits, i});
    events.push_back({times.second_restart_ms + kJoinAfterRestartMs, Kind::JoinRace, i});
  }
  // Stable, because several events share a time: the renamed driver takes his name back before the
  // Clear of the same millisecond, and the joins stay in player order.
  std::stable_sort(events.begin(), events.end(),
                   [](const PaddockEvent& a, const PaddockEvent& b) { return a.at_ms < b.at_ms; });
  return events;
}

// The cycle of a grid, made when first asked for (the stand-in runs on one thread).
const std::vector<PaddockEvent>& Cycle(std::uint8_t players) {
  static std::array<std::vector<PaddockEvent>, kMostPlayers + 1> cycles;
  std::vector<PaddockEvent>& cycle = cycles.at(players);
  // An empty entry means not made yet; MakeCycle never returns an empty list.
  if (cycle.empty()) cycle = MakeCycle(players);
  return cycle;
}

}  // namespace

// Ids start at 1, since 0 is the host: player 0 has connection 1.
Connection ConnectionOf(std::uint8_t player_index) {
  if (IsAiDriver(player_index)) return kHost;
  const Driver& driver = DriverOf(player_index);
  return {static_cast<std::uint8_t>(player_index + 1), driver.user_name, driver.player_name};
}

// With 5 players the drivers have ids 1 to 5, the spectator 6 and the co-driver 7. A larger grid
// moves both up, although its AI drivers use no ids of their own.
Connection SpectatorOf(std::uint8_t players) {
  return {static_cast<std::uint8_t>(players + 1), "felix", "^6Felix"};
}

Connection CoDriverOf(std::uint8_t players) {
  return {static_cast<std::uint8_t>(players + 2), "gina", "^2Gina ^7Rossi"};
}

// Leaving out from_ms and including to_ms lets a caller pass the end of one call as the start of
// the next and get each event once. Every event lies inside its cycle, so going through the cycles
// in turn keeps the result in time order.
std::vector<PaddockEvent> PaddockEventsBetween(std::uint32_t from_ms, std::uint32_t to_ms,
                                               std::uint8_t players) {
  const std::uint32_t cycle = TimesOfCycle(players).cycle_ms;
  std::vector<PaddockEvent> out;
  for (std::uint32_t start = from_ms - from_ms % cycle; start <= to_ms; start += cycle) {
    // A copy, as the cached cycle must keep its offsets.
    for (PaddockEvent event : Cycle(players)) {
      event.at_ms += start;
      if (event.at_ms > from_ms && event.at_ms <= to_ms) out.push_back(event);
    }
  }
  return out;
}

std::vector<std::uint8_t> PlayersInRaceAt(std::uint32_t ms, std::uint8_t players) {
  const CycleTimes& times = TimesOfCycle(players);
  const std::uint32_t t = InCycle(ms, players);
  const std::uint32_t join = times.second_restart_ms + kJoinAfterRestartMs;
  std::vector<std::uint8_t> in_race;
  // Between the clear and the joins the race is empty.
  if (Within(t, times.second_restart_ms + kClearAfterRestartMs, join)) return in_race;
  const bool leaver_away = Within(t, times.qualifying_done_ms[kLeaver] + kBackToPitsMs, join);
  for (std::uint8_t i = 0; i < players; ++i) {
    if (i != kLeaver || !leaver_away) in_race.push_back(i);
  }
  return in_race;
}

std::vector<Connection> ConnectionsAt(std::uint32_t ms, std::uint8_t players) {
  const CycleTimes& times = TimesOfCycle(players);
  const std::uint32_t t = InCycle(ms, players);
  const std::uint32_t q = times.qualifying_start_ms;
  std::vector<Connection> connections = {kHost};
  for (std::uint8_t i = 0; i < players; ++i) {
    if (IsAiDriver(i)) continue;
    if (i != kSwappedPlayer || !Within(t, q + kDriverOutMs, q + kDriverBackMs)) {
      Connection connection = ConnectionOf(i);
      // The name in use at this time, so that a list asked for after a rename agrees with the
      // Rename event.
      connection.player_name = PlayerNameAt(i, ms, players);
      connections.push_back(connection);
    }
  }
  const std::uint32_t over = times.race_over_ms;
  const Connection spectator = SpectatorOf(players);
  // Connected for two seconds: under the first name for one, under the new name for the other.
  if (Within(t, over + kStepMs, over + 3 * kStepMs)) {
    connections.push_back(t < over + 2 * kStepMs
                              ? spectator
                              : Connection{spectator.id, spectator.user_name, kSpectatorRenamed});
  }
  if (Within(t, q + kCoDriverInMs, q + kCoDriverOutMs)) connections.push_back(CoDriverOf(players));
  return connections;
}

// Follows the swap and not the connections: the car changes hands a second before the driver
// leaves, and goes back a second after he returns.
Connection OwnerAt(std::uint8_t player_index, std::uint32_t ms, std::uint8_t players) {
  const std::uint32_t q = TimesOfCycle(players).qualifying_start_ms;
  if (player_index == kSwappedPlayer &&
      Within(InCycle(ms, players), q + kSwapMs, q + kSwapBackMs)) {
    return CoDriverOf(players);
  }
  return ConnectionOf(player_index);
}

std::string_view PlayerNameAt(std::uint8_t player_index, std::uint32_t ms, std::uint8_t players) {
  const CycleTimes& times = TimesOfCycle(players);
  const bool renamed = player_index == kRenamedPlayer &&
                       Within(InCycle(ms, players), times.qualifying_start_ms + kRenameMs,
                              times.second_restart_ms + kClearAfterRestartMs);
  return renamed ? kRenamedName : DriverOf(player_index).player_name;
}

std::uint8_t PlayerIdAt(std::uint8_t player_index, std::uint32_t ms, std::uint8_t players) {
  const CycleTimes& times = TimesOfCycle(players);
  const bool cleared = InCycle(ms, players) >= times.second_restart_ms + kClearAfterRestartMs;
  // Counts the clears since time 0: one for each full cycle and one more once this cycle's is
  // past. An odd count adds the step. So the new ids last from the clear in the first cycle to the
  // clear in the second, which brings the first ids back.
  const std::uint32_t clears = ms / times.cycle_ms + (cleared ? 1 : 0);
  return static_cast<std::uint8_t>(DriverOf(player_index).player_id +
                                   (clears % 2 == 1 ? kRejoinIdStep : 0));
}

}  // namespace tachlyn::standin
