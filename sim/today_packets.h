// The session's race information as packets of today's InSim, one encoder per packet type.
// `reqi` is the ReqI of the request a packet answers, 0 in a packet the session sends by itself;
// `players` is the size of the grid, `ms` the moment of the script a packet tells of.
#pragma once

#include <cstdint>

#include "sim/chat_script.h"
#include "sim/paddock_script.h"
#include "sim/race_packets.h"
#include "sim/race_script.h"
#include "sim/scenario.h"
#include "sim/today_wire.h"

namespace tachlyn::standin::today {

[[nodiscard]] Datagram EncodeTiny(Tiny subtype, std::uint8_t reqi);
[[nodiscard]] Datagram EncodeSmall(Small subtype, std::uint32_t value, std::uint8_t reqi);
// IS_VER of this version of the simulator.
[[nodiscard]] Datagram EncodeVer(std::uint8_t reqi, Simulator simulator = Simulator::V07F);
// The state at a time; with no race in the scenario, no race is in progress.
[[nodiscard]] Datagram EncodeSta(Scenario scenario, std::uint32_t ms, std::uint8_t reqi,
                                 std::uint8_t players = kScriptedDrivers);
// The start of a session of this mode, with the players in the race at a time.
[[nodiscard]] Datagram EncodeRst(RaceMode mode, std::uint32_t ms, std::uint8_t reqi,
                                 std::uint8_t players = kScriptedDrivers);
// The start order: the players in the race at a time, in an IS_REO of `length` bytes (44 with
// 40 places to a version-9 program, 52 with 48 to a version-10 one).
[[nodiscard]] Datagram EncodeReo(std::uint32_t ms, std::uint8_t reqi,
                                 std::uint8_t players = kScriptedDrivers,
                                 std::size_t length = layout::length::kReo9);
[[nodiscard]] Datagram EncodeNcn(const Connection& connection, std::uint8_t total,
                                 std::uint8_t reqi);
[[nodiscard]] Datagram EncodeCnl(std::uint8_t connection_id, std::uint8_t total);
[[nodiscard]] Datagram EncodeCpr(const Connection& connection);
// A player in the race at a time, with the connection the car belongs to then.
[[nodiscard]] Datagram EncodeNpl(std::uint8_t player_index, std::uint32_t ms, std::uint8_t reqi,
                                 std::uint8_t players = kScriptedDrivers);
// IS_PLP (back to the pits) or IS_PLL (left the race) of a driver.
[[nodiscard]] Datagram EncodePlayerNotice(Type type, std::uint8_t player_index, std::uint32_t ms,
                                          std::uint8_t players = kScriptedDrivers);
// A driver swap: the player's car goes from one connection to another.
[[nodiscard]] Datagram EncodeToc(std::uint8_t player_id, std::uint8_t old_connection,
                                 std::uint8_t new_connection);
[[nodiscard]] Datagram EncodeLap(const RaceEvent& lap, std::uint8_t players = kScriptedDrivers);
[[nodiscard]] Datagram EncodeSpx(const RaceEvent& split, std::uint8_t players = kScriptedDrivers);
// A result row at a time: TTime is the race time, or in qualifying the session time; BTime the
// best lap.
[[nodiscard]] Datagram EncodeRes(const ResultRow& row, std::uint8_t result_num,
                                 std::uint8_t result_count, std::uint8_t reqi, std::uint32_t ms,
                                 std::uint8_t players = kScriptedDrivers);
// Node, lap and running position of every player in the race at a time.
[[nodiscard]] Datagram EncodeNlp(std::uint32_t ms, std::uint8_t reqi,
                                 std::uint8_t players = kScriptedDrivers);
// Every player's node, lap, position and place on the map at a time, in packets of up to 16
// cars (the first and the last of the set marked as the simulator marks them).
[[nodiscard]] std::vector<Datagram> EncodeMci(std::uint32_t ms,
                                              std::uint8_t players = kScriptedDrivers);
// A chat line: the speaker's connection and player id (0 when not in the race) at its time.
[[nodiscard]] Datagram EncodeMso(const ChatLine& line, std::uint8_t players = kScriptedDrivers);

}  // namespace tachlyn::standin::today
