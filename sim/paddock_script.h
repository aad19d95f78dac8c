// The comings and goings around the scripted race, a pure function of the time like the race:
// a spectator connects once the race is over, changes his name and leaves again; in qualifying a
// driver renames himself, a co-driver takes over another driver's car (a driver swap), the driver's
// connection leaves and comes back, and the car is handed back; each driver goes back to the pits
// once his qualifying laps are done, the last of the scripted five leaves the race instead; shortly
// after the restart that follows, the host clears every player (/clear) and all of them join the
// new race under new player ids, as the simulator gives a player who joins again.
//
// The old protocol leaves these out: the dashboard's old tests know its session without them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/race_script.h"

namespace tachlyn::standin {

struct Connection {
  std::uint8_t id = 0;  // 0 is the host
  std::string_view user_name;
  std::string_view player_name;
};
inline constexpr Connection kHost{0, "", "host"};
inline constexpr std::string_view kSpectatorRenamed = "^6Felix ^7(watching)";
// The driver whose car a co-driver takes over in qualifying.
inline constexpr std::uint8_t kSwappedPlayer = 3;
// The driver who renames himself in qualifying, and his new name until the /clear that ends the
// cycle, when he takes his own again.
inline constexpr std::uint8_t kRenamedPlayer = 1;
inline constexpr std::string_view kRenamedName = "^4Bruno K.";

// Whether a driver is an AI driver: the field of a larger grid, all of them on the host's
// connection, as the simulator runs AI drivers.
[[nodiscard]] constexpr bool IsAiDriver(std::uint8_t player_index) {
  return player_index >= kScriptedDrivers;
}
// The connection a driver races from: the driver's own, the host's for an AI driver.
[[nodiscard]] Connection ConnectionOf(std::uint8_t player_index);
// The spectator and the co-driver, after the drivers' connections of a grid.
[[nodiscard]] Connection SpectatorOf(std::uint8_t players = kScriptedDrivers);
[[nodiscard]] Connection CoDriverOf(std::uint8_t players = kScriptedDrivers);

struct PaddockEvent {
  enum class Kind : std::uint8_t {
    Connect,
    Rename,
    Disconnect,
    Swap,  // the player's car goes to `connection`, from `old_connection`
    ToPits,
    LeaveRace,
    Clear,  // every player removed from the race
    JoinRace,
  };
  std::uint32_t at_ms = 0;
  Kind kind = Kind::Connect;
  std::uint8_t player_index = 0;  // Swap, ToPits, LeaveRace, JoinRace
  Connection connection;          // Connect, Rename (the new name), Disconnect, Swap
  std::uint8_t old_connection = 0;
};

// The events with from_ms < at_ms <= to_ms, in time order.
[[nodiscard]] std::vector<PaddockEvent> PaddockEventsBetween(
    std::uint32_t from_ms, std::uint32_t to_ms, std::uint8_t players = kScriptedDrivers);

// The player indices of the drivers in the race at a time, in the list's order.
[[nodiscard]] std::vector<std::uint8_t> PlayersInRaceAt(std::uint32_t ms,
                                                        std::uint8_t players = kScriptedDrivers);
// The connections at a time: the host, the drivers' (AI drivers have none of their own), the
// spectator and the co-driver while they are there.
[[nodiscard]] std::vector<Connection> ConnectionsAt(std::uint32_t ms,
                                                    std::uint8_t players = kScriptedDrivers);
// A player's name at a time.
[[nodiscard]] std::string_view PlayerNameAt(std::uint8_t player_index, std::uint32_t ms,
                                            std::uint8_t players = kScriptedDrivers);
// The connection a player's car belongs to at a time.
[[nodiscard]] Connection OwnerAt(std::uint8_t player_index, std::uint32_t ms,
                                 std::uint8_t players = kScriptedDrivers);
// A player's id at a time: every /clear gives the players who join again new ids.
[[nodiscard]] std::uint8_t PlayerIdAt(std::uint8_t player_index, std::uint32_t ms,
                                      std::uint8_t players = kScriptedDrivers);

}  // namespace tachlyn::standin
