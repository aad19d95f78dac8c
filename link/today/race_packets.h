// Today's race packets as typed values, decoded once from the bytes of a recognised packet. The
// names are those of InSim.txt. A player is named by its PLID and a connection by its UCID; the
// race model keys its tables by them. Names stay the raw bytes the simulator sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "link/insim_packets.h"
#include "link/today/insim9_packet.h"

namespace tachlyn::today {

// IS_VER: the version the simulator runs and the InSim version it will use, which may be higher
// than the one the program asked for.
struct Ver {
  TextField<ver::kVersionWidth> Version;
  TextField<ver::kProductWidth> Product;
  std::uint8_t InsimVer = 0;
  friend bool operator==(const Ver&, const Ver&) = default;
};

// IS_STA.
struct Sta {
  bool InGame = false;  // ISS_GAME: in a session
  std::uint8_t ViewPlid = 0;
  std::uint8_t NumP = 0;
  std::uint8_t NumFinished = 0;
  std::uint8_t RaceInProg = 0;  // 0 none, 1 race, 2 qualifying
  TextField<sta::kTrackWidth> Track;
  std::uint8_t Weather = 0;
  std::uint8_t Wind = 0;
  friend bool operator==(const Sta&, const Sta&) = default;
};

// IS_RST: a race starts, or (Requested) the answer to TINY_RST. The nodes of the path count
// from 0 to NumNodes - 1; the finish line and the splits lie at the nodes named.
struct Rst {
  bool Requested = false;
  std::uint16_t NumNodes = 0;
  std::uint16_t Finish = 0;
  std::uint8_t RaceLaps = 0;  // rst::kLapsInTens and rst::kFirstHours say how to read it
  std::array<std::uint16_t, 3> Splits{};
  friend bool operator==(const Rst&, const Rst&) = default;
};

struct Ncn {
  std::uint8_t Ucid = 0;
  RawName UName{};
  RawName PName{};
  friend bool operator==(const Ncn&, const Ncn&) = default;
};
struct Cnl {
  std::uint8_t Ucid = 0;
  friend bool operator==(const Cnl&, const Cnl&) = default;
};
// A connection renames its player.
struct Cpr {
  std::uint8_t Ucid = 0;
  RawName PName{};
  friend bool operator==(const Cpr&, const Cpr&) = default;
};
struct Npl {
  std::uint8_t Plid = 0;
  std::uint8_t Ucid = 0;
  std::uint8_t PType = 0;
  RawName PName{};
  friend bool operator==(const Npl&, const Npl&) = default;
};
// The player went back to the pit or settings screen; it keeps its PLID.
struct Plp {
  std::uint8_t Plid = 0;
  friend bool operator==(const Plp&, const Plp&) = default;
};
struct Pll {
  std::uint8_t Plid = 0;
  friend bool operator==(const Pll&, const Pll&) = default;
};
struct Lap {
  std::uint8_t Plid = 0;
  std::uint32_t LTime = 0;  // ms
  std::uint32_t ETime = 0;  // ms since the start
  std::uint16_t LapsDone = 0;
  std::uint8_t NumStops = 0;
  std::uint8_t Fuel200 = 0;  // twice the percent of the tank, or kFuelNotShown
  friend bool operator==(const Lap&, const Lap&) = default;
};
struct Spx {
  std::uint8_t Plid = 0;
  std::uint32_t STime = 0;  // ms since the start of the lap
  std::uint32_t ETime = 0;  // ms since the start
  std::uint8_t Split = 0;   // 1, 2 or 3
  friend bool operator==(const Spx&, const Spx&) = default;
};
// A driver swap: the player stays and moves to another connection.
struct Toc {
  std::uint8_t Plid = 0;
  std::uint8_t OldUcid = 0;
  std::uint8_t NewUcid = 0;
  friend bool operator==(const Toc&, const Toc&) = default;
};
struct NodeLap {
  std::uint16_t Node = 0;
  std::uint16_t Lap = 0;  // the current lap
  std::uint8_t Plid = 0;
  std::uint8_t Position = 0;  // 0 unknown, 1 the leader
  friend bool operator==(const NodeLap&, const NodeLap&) = default;
};
struct Nlp {
  std::uint8_t NumP = 0;
  std::array<NodeLap, nlp::kMaxEntries> Info{};

  [[nodiscard]] std::span<const NodeLap> Entries() const { return std::span(Info).first(NumP); }
  friend bool operator==(const Nlp&, const Nlp&) = default;
};
// One car of IS_MCI: where it is on the path and on the map.
struct CompCar {
  std::uint16_t Node = 0;
  std::uint16_t Lap = 0;  // the current lap
  std::uint8_t Plid = 0;
  std::uint8_t Position = 0;  // 0 unknown, 1 the leader
  std::int32_t X = 0;         // 1/65536 m
  std::int32_t Y = 0;
  std::int32_t Z = 0;
  std::uint16_t Speed = 0;  // 32768 = 100 m/s
  friend bool operator==(const CompCar&, const CompCar&) = default;
};
struct Mci {
  std::uint8_t NumC = 0;
  std::array<CompCar, mci::kMaxEntries> Info{};

  [[nodiscard]] std::span<const CompCar> Cars() const { return std::span(Info).first(NumC); }
  friend bool operator==(const Mci&, const Mci&) = default;
};
// The car entered or left the pit lane.
struct Pla {
  std::uint8_t Plid = 0;
  std::uint8_t Fact = 0;  // pla::kEnter, pla::kExit, or a penalty served
  friend bool operator==(const Pla&, const Pla&) = default;
};
// The car was reset to the track.
struct Crs {
  std::uint8_t Plid = 0;
  friend bool operator==(const Crs&, const Crs&) = default;
};
struct Res {
  std::uint8_t Plid = 0;  // 0: the player left before the result
  RawName UName{};
  RawName PName{};
  std::uint32_t TTime = 0;  // ms: a race's total time, a qualifying session's time
  std::uint32_t BTime = 0;  // ms: the best lap
  std::uint16_t LapsDone = 0;
  std::uint8_t ResultNum = 0;  // 0 first; 255 not in the table
  friend bool operator==(const Res&, const Res&) = default;
};
// TINY_CLR: every player left the race.
struct Clr {
  friend bool operator==(const Clr&, const Clr&) = default;
};

using RacePacket = std::variant<Ver, Sta, Rst, Ncn, Cnl, Cpr, Npl, Plp, Pll, Lap, Spx, Toc, Nlp,
                                Mci, Pla, Crs, Res, Clr>;

// The typed value of a recognised packet, or none for the packets the program does not read.
std::optional<RacePacket> DecodeRacePacket(const Packet& packet);

}  // namespace tachlyn::today
