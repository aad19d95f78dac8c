// The stand-in's command line: "/Insim=PORT" as the simulator takes it, and the session's options.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/status.h"
#include "link/recording.h"
#include "link/simulator.h"
#include "sim/race_packets.h"
#include "sim/race_script.h"
#include "sim/scenario.h"

namespace tachlyn::standin {

// The InSim and OutGauge the stand-in speaks: the old text ids, or today's binary packets.
enum class Protocol : std::uint8_t { Old, Today };

struct Options {
  std::optional<std::uint16_t> insim_port;  // none: no InSim port is opened
  Scenario scenario = Scenario::All;
  int rate = 100;                  // gauge records a second; 0 sends none
  std::optional<double> duration;  // seconds until the stand-in ends; none: it runs on
  char light_key = '4';            // the key that switches the headlights
  std::uint16_t gauge_port = sim::kListenPort;
  Protocol protocol = Protocol::Old;
  std::optional<std::int32_t> outgauge_id;  // today's records carry it (96 bytes) when set
  std::optional<std::uint32_t> at_ms;       // the session stands still at this moment
  std::uint8_t players = kScriptedDrivers;  // the grid (today's protocol: up to kMostPlayers)
  Simulator simulator = Simulator::V07F;    // today's protocol: the version it answers as
  double speed = 1;                         // session time per wall-clock time
  std::string replay_path;                  // --replay FILE; empty: the scripted session
  // The recording's entries, read by OptionsOrExit.
  std::shared_ptr<const std::vector<recording::Entry>> replay;
};

inline constexpr std::string_view kUsage =
    "Usage: LFS.exe [/Insim=PORT] [--scenario drive|race|all] [--rate RECORDS_PER_SECOND]\n"
    "               [--duration SECONDS] [--light-key KEY] [--gauge-port PORT]\n"
    "               [--protocol old|today] [--outgauge-id N] [--at MS] [--players N]\n"
    "               [--speed N] [--replay FILE] [--version 0.7F|0.8B]\n"
    "\n"
    "--protocol old (the default) speaks the old InSim: a 24-byte \"ISI\" opens the session,\n"
    "  8-byte value packets ask, packets begin with a text id, the lamps are in the gauge\n"
    "  record's Flags.\n"
    "--protocol today speaks today's binary InSim (version 9) and OutGauge: IS_ISI opens the\n"
    "  session, TINY and SMALL packets ask, the lamps are in ShowLights. A datagram that is no\n"
    "  packet of today's InSim, such as the old \"ISI\", is ignored and only shown in the window\n"
    "  and on standard output. A TINY_NONE goes out every 30 s; a program that sends nothing for\n"
    "  70 s is dropped until its next IS_ISI. Gauge records go to the gauge port from the start,\n"
    "  as with an OutGauge set-up in the simulator's configuration; SMALL_SSG is only shown.\n"
    "  IS_NLP goes out at the IS_ISI's Interval only when its Flags have ISF_NLP (0x10);\n"
    "  SMALL_NLI only changes that interval. The race has chat of every length, a driver swap\n"
    "  and a /clear after which the players join again under new player ids.\n"
    "--outgauge-id N (today's protocol only) ends every gauge record with the ID N: 96 bytes.\n"
    "--version 0.8B (today's protocol only) answers as a 0.8 simulator: IS_VER says 0.8B and\n"
    "  InSimVer 10, and no IS_REO goes to a program that asked for a version below 10 (one that\n"
    "  asked for 10 gets it 52 bytes long, with 48 places). 0.7F, the default, speaks version 9.\n"
    "--players N (today's protocol only) races a grid of N players, 5 (the default) to 48: a\n"
    "  field of quicker cars, AI drivers on the host's connection, joins the five drivers.\n"
    "--at MS holds the session still at that moment of the script: the same gauge record (its\n"
    "  time stamp still rising), race state and positions from start to end, to compare the\n"
    "  dashboard's face in the two protocols.\n"
    "--speed N runs the session N times as fast as the clock (0.01 to 1000): its events, node\n"
    "  positions, keep-alives and the 70 s of silence that drop a program.\n"
    "--replay FILE plays a recording made with \"tachlyn --record FILE\" in place of the\n"
    "  scripted session, at the recorded pace (times --speed): what the program received goes\n"
    "  to the port it arrived at, from the InSim port when it came from there. Nothing is\n"
    "  answered; the replay waits for the program's datagrams where the recording has them.\n"
    "  Start it with the /Insim=PORT the recorded simulator had.\n";

// The options, or the reason they are not valid.
[[nodiscard]] Result<Options> ParseOptions(std::span<const std::string_view> args);

// How many of the first arguments a Windows command line was split into are the program's own
// path: a start that leaves a path with blanks unquoted ("C:\Live For Speed\LFS.exe /Insim=1")
// splits it into several. They are the arguments that, joined with a blank, spell the path
// (letters in either case); 1 when none do.
[[nodiscard]] std::size_t PathArguments(std::span<const std::string> arguments,
                                        std::string_view program_path);

}  // namespace tachlyn::standin
