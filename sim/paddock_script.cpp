#include "sim/paddock_script.h"

#include <algorithm>

namespace tachlyn::standin {
namespace {

constexpr std::uint32_t kStepMs = 1000;        // between the spectator's connect, rename and leave
constexpr std::uint32_t kBackToPitsMs = 1500;  // after a qualifier's last lap
constexpr std::uint32_t kJoinAfterRestartMs = 400;
constexpr auto kLeaver = static_cast<std::uint8_t>(kDrivers.size() - 1);

using Kind = PaddockEvent::Kind;

std::vector<PaddockEvent> MakeCycle() {
  const CycleTimes& times = TimesOfCycle();
  std::vector<PaddockEvent> events = {
      {times.race_over_ms + kStepMs, Kind::Connect},
      {times.race_over_ms + 2 * kStepMs, Kind::Rename},
      {times.race_over_ms + 3 * kStepMs, Kind::Disconnect},
  };
  for (std::uint8_t i = 0; i < kDrivers.size(); ++i) {
    events.push_back({times.qualifying_done_ms[i] + kBackToPitsMs,
                      i == kLeaver ? Kind::LeaveRace : Kind::ToPits, i});
    events.push_back({times.second_restart_ms + kJoinAfterRestartMs, Kind::JoinRace, i});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const PaddockEvent& a, const PaddockEvent& b) { return a.at_ms < b.at_ms; });
  return events;
}

const std::vector<PaddockEvent>& Cycle() {
  static const std::vector<PaddockEvent> events = MakeCycle();
  return events;
}

std::uint32_t InCycle(std::uint32_t ms) { return ms % TimesOfCycle().cycle_ms; }

// From leaving the qualifying to joining the race after the restart.
bool LeaverAwayAt(std::uint32_t t) {
  const CycleTimes& times = TimesOfCycle();
  return t >= times.qualifying_done_ms[kLeaver] + kBackToPitsMs &&
         t < times.second_restart_ms + kJoinAfterRestartMs;
}

}  // namespace

std::vector<PaddockEvent> PaddockEventsBetween(std::uint32_t from_ms, std::uint32_t to_ms) {
  const std::uint32_t cycle = TimesOfCycle().cycle_ms;
  std::vector<PaddockEvent> out;
  for (std::uint32_t start = from_ms - from_ms % cycle; start <= to_ms; start += cycle) {
    for (PaddockEvent event : Cycle()) {
      event.at_ms += start;
      if (event.at_ms > from_ms && event.at_ms <= to_ms) out.push_back(event);
    }
  }
  return out;
}

std::vector<std::uint8_t> PlayersInRaceAt(std::uint32_t ms) {
  std::vector<std::uint8_t> players;
  for (std::uint8_t i = 0; i < kDrivers.size(); ++i) {
    if (i != kLeaver || !LeaverAwayAt(InCycle(ms))) players.push_back(i);
  }
  return players;
}

std::vector<Connection> ConnectionsAt(std::uint32_t ms) {
  std::vector<Connection> connections = {kHost};
  for (std::uint8_t i = 0; i < kDrivers.size(); ++i)
    connections.push_back(ConnectionOf(i));
  const std::uint32_t t = InCycle(ms);
  const std::uint32_t over = TimesOfCycle().race_over_ms;
  if (t >= over + kStepMs && t < over + 3 * kStepMs) {
    connections.push_back(t < over + 2 * kStepMs
                              ? kSpectator
                              : Connection{kSpectator.id, kSpectator.user_name, kSpectatorRenamed});
  }
  return connections;
}

}  // namespace tachlyn::standin
