// Today's binary InSim (version 9, read by version-10 simulators too) and today's gauge record:
// packet type numbers, sizes and field offsets, as plain constants. Both ends of the wire (the
// dashboard's decoder and the simulator stand-in's encoder) take their numbers from here.
//
// Every InSim packet starts with Size (its length divided by 4), Type, ReqI and one data byte;
// all values are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tachlyn::today {

// The version the program declares in its IS_ISI.
inline constexpr std::uint8_t kInsimVersion = 9;
// The Size byte is the packet length divided by this.
inline constexpr std::size_t kSizeUnit = 4;
inline constexpr std::size_t kLargestPacket = 255 * kSizeUnit;

// The common header.
namespace header {
inline constexpr std::size_t kSize = 0;
inline constexpr std::size_t kType = 1;
inline constexpr std::size_t kReqI = 2;
inline constexpr std::size_t kData = 3;  // Zero, SubT, PLID, UCID or NumP
}  // namespace header

// Packet types (byte 1).
namespace isp {
inline constexpr std::uint8_t kIsi = 1;
inline constexpr std::uint8_t kVer = 2;
inline constexpr std::uint8_t kTiny = 3;
inline constexpr std::uint8_t kSmall = 4;
inline constexpr std::uint8_t kSta = 5;
inline constexpr std::uint8_t kMso = 11;
inline constexpr std::uint8_t kRst = 17;
inline constexpr std::uint8_t kNcn = 18;
inline constexpr std::uint8_t kCnl = 19;
inline constexpr std::uint8_t kCpr = 20;
inline constexpr std::uint8_t kNpl = 21;
inline constexpr std::uint8_t kPlp = 22;
inline constexpr std::uint8_t kPll = 23;
inline constexpr std::uint8_t kLap = 24;
inline constexpr std::uint8_t kSpx = 25;
inline constexpr std::uint8_t kRes = 35;
inline constexpr std::uint8_t kReo = 36;
inline constexpr std::uint8_t kNlp = 37;
inline constexpr std::uint8_t kMci = 38;
inline constexpr std::uint8_t kPla = 28;
inline constexpr std::uint8_t kCrs = 41;
inline constexpr std::uint8_t kToc = 31;
// The highest type the simulator knows (IS_SET, 0.8C3); 0 is no type.
inline constexpr std::uint8_t kLastType = 70;
}  // namespace isp

// Packet lengths in bytes (the Size byte is the length / 4). NLP is variable (nlp::LengthFor).
// IS_REO is 44 bytes (40 places) from a 0.7 simulator; a 0.8 simulator sends it, 52 bytes with 48
// places, only to a program that declared InSimVer 10, and none to a version-9 one.
namespace length {
inline constexpr std::size_t kIsi = 44;
inline constexpr std::size_t kVer = 20;
inline constexpr std::size_t kTiny = 4;
inline constexpr std::size_t kSmall = 8;
inline constexpr std::size_t kSta = 28;
inline constexpr std::size_t kRst = 28;
inline constexpr std::size_t kNcn = 56;
inline constexpr std::size_t kCnl = 8;
inline constexpr std::size_t kCpr = 36;
inline constexpr std::size_t kNpl = 76;
inline constexpr std::size_t kPlp = 4;
inline constexpr std::size_t kPll = 4;
inline constexpr std::size_t kLap = 20;
inline constexpr std::size_t kSpx = 16;
inline constexpr std::size_t kRes = 84;
inline constexpr std::size_t kToc = 8;
inline constexpr std::size_t kPla = 8;
inline constexpr std::size_t kCrs = 4;
inline constexpr std::size_t kMsoHead = 8;  // then the message and a zero byte, 4 to 128 bytes
inline constexpr std::size_t kReo9 = 44;
inline constexpr std::size_t kReo10 = 52;
}  // namespace length

// Widths of the text fields that recur: user and player names, number plates, car codes, skins.
namespace width {
inline constexpr std::size_t kName = 24;
inline constexpr std::size_t kPlate = 8;
inline constexpr std::size_t kCar = 4;
inline constexpr std::size_t kSkin = 16;
}  // namespace width

// TINY subtypes (byte 3 of IS_TINY).
namespace tiny {
inline constexpr std::uint8_t kNone = 0;  // keep-alive, both ways
inline constexpr std::uint8_t kVer = 1;   // request: IS_VER
inline constexpr std::uint8_t kClose = 2;
inline constexpr std::uint8_t kPing = 3;   // request: TINY_REPLY
inline constexpr std::uint8_t kReply = 4;  // answer to TINY_PING
inline constexpr std::uint8_t kSst = 7;    // request: IS_STA
inline constexpr std::uint8_t kGth = 8;    // request: SMALL_RTP
inline constexpr std::uint8_t kRen = 11;   // notice: race ended
inline constexpr std::uint8_t kClr = 12;   // notice: every player cleared from the race
inline constexpr std::uint8_t kNcn = 13;   // request: IS_NCN for every connection
inline constexpr std::uint8_t kNpl = 14;   // request: IS_NPL for every player
inline constexpr std::uint8_t kRes = 15;   // request: IS_RES for every result
inline constexpr std::uint8_t kNlp = 16;   // request: one IS_NLP
inline constexpr std::uint8_t kReo = 18;   // request: IS_REO
inline constexpr std::uint8_t kRst = 19;   // request: IS_RST
}  // namespace tiny

// SMALL subtypes (byte 3 of IS_SMALL); the value is the unsigned at offset 4.
namespace small {
inline constexpr std::size_t kUVal = 4;
inline constexpr std::uint8_t kSsp = 1;  // OutSim packets every UVal ms, 0 stops
inline constexpr std::uint8_t kSsg = 2;  // gauge records every UVal ms, 0 stops
inline constexpr std::uint8_t kRtp = 6;  // race time, the answer to TINY_GTH
inline constexpr std::uint8_t kNli = 7;  // IS_NLP every UVal ms, 0 stops
}  // namespace small

// IS_ISI, the opening packet.
namespace isi {
inline constexpr std::size_t kUdpPort = 4;    // word: where the simulator sends its packets
inline constexpr std::size_t kFlags = 6;      // word: ISF_x
inline constexpr std::size_t kInsimVer = 8;   // byte
inline constexpr std::size_t kPrefix = 9;     // byte
inline constexpr std::size_t kInterval = 10;  // word: ms between IS_NLP packets, 0 none
inline constexpr std::size_t kAdmin = 12;     // char[16]
inline constexpr std::size_t kIName = 28;     // char[16]
inline constexpr std::size_t kTextWidth = 16;
inline constexpr std::uint16_t kFlagLocal = 0x0004;
inline constexpr std::uint16_t kFlagNlp = 0x0010;
inline constexpr std::uint16_t kFlagMci = 0x0020;
}  // namespace isi

// IS_VER.
namespace ver {
inline constexpr std::size_t kVersion = 4;  // char[8]
inline constexpr std::size_t kVersionWidth = 8;
inline constexpr std::size_t kProduct = 12;  // char[6]
inline constexpr std::size_t kProductWidth = 6;
inline constexpr std::size_t kInsimVer = 18;  // byte
}  // namespace ver

// IS_STA.
namespace sta {
inline constexpr std::size_t kReplaySpeed = 4;  // float
inline constexpr std::size_t kFlags = 8;        // word: ISS_x
inline constexpr std::size_t kInGameCam = 10;
inline constexpr std::size_t kViewPlid = 11;  // 0: none
inline constexpr std::size_t kNumP = 12;
inline constexpr std::size_t kNumConns = 13;
inline constexpr std::size_t kNumFinished = 14;
inline constexpr std::size_t kRaceInProg = 15;  // 0 none, 1 race, 2 qualifying
inline constexpr std::uint8_t kQualifying = 2;  // RaceInProg of a qualifying session
inline constexpr std::size_t kQualMins = 16;
inline constexpr std::size_t kRaceLaps = 17;
inline constexpr std::size_t kServerStatus = 19;
inline constexpr std::size_t kTrack = 20;  // char[6]
inline constexpr std::size_t kTrackWidth = 6;
inline constexpr std::size_t kWeather = 26;
inline constexpr std::size_t kWind = 27;
inline constexpr std::uint16_t kFlagGame = 0x0001;     // ISS_GAME: in a session
inline constexpr std::uint16_t kFlagReplay = 0x0002;   // ISS_REPLAY: a replay plays
inline constexpr std::uint16_t kFlagMulti = 0x0200;    // ISS_MULTI: a multiplayer game
inline constexpr std::uint16_t kFlagVisible = 0x4000;  // ISS_VISIBLE: the window is shown
inline constexpr std::uint8_t kViewDriver = 3;         // InGameCam VIEW_DRIVER
inline constexpr std::uint8_t kServerOk = 1;           // ServerStatus
}  // namespace sta

// IS_RST.
namespace rst {
inline constexpr std::size_t kRaceLaps = 4;
inline constexpr std::size_t kQualMins = 5;
inline constexpr std::size_t kNumP = 6;
inline constexpr std::size_t kTiming = 7;
inline constexpr std::size_t kTrack = 8;  // char[6]
inline constexpr std::size_t kWeather = 14;
inline constexpr std::size_t kWind = 15;
inline constexpr std::size_t kFlags = 16;              // word: HOSTF_x
inline constexpr std::size_t kNumNodes = 18;           // word
inline constexpr std::size_t kFinish = 20;             // word: node of the finish line
inline constexpr std::size_t kSplit1 = 22;             // word
inline constexpr std::size_t kSplit2 = 24;             // word
inline constexpr std::size_t kSplit3 = 26;             // word
inline constexpr std::uint8_t kTimingStandard = 0x40;  // Timing, with the split count in bits 0-1
// RaceLaps: 0 practice, 1 to 99 laps, 100 to 190 laps in tens above 100, 191 to 238 hours.
inline constexpr std::uint8_t kLapsInTens = 100;
inline constexpr std::uint8_t kFirstHours = 191;
inline constexpr std::uint8_t kLastHours = 238;
}  // namespace rst

// IS_NCN: byte 3 is the UCID.
namespace ncn {
inline constexpr std::size_t kUName = 4;   // char[24]
inline constexpr std::size_t kPName = 28;  // char[24]
inline constexpr std::size_t kAdmin = 52;
inline constexpr std::size_t kTotal = 53;
inline constexpr std::size_t kFlags = 54;
inline constexpr std::uint8_t kFlagRemote = 0x04;
}  // namespace ncn

// IS_CNL: byte 3 is the UCID of the connection that left.
namespace cnl {
inline constexpr std::size_t kReason = 4;
inline constexpr std::size_t kTotal = 5;
}  // namespace cnl

// IS_CPR: byte 3 is the UCID.
namespace cpr {
inline constexpr std::size_t kPName = 4;   // char[24]
inline constexpr std::size_t kPlate = 28;  // char[8], not zero-terminated
}  // namespace cpr

// IS_NPL: byte 3 is the PLID.
namespace npl {
inline constexpr std::size_t kUcid = 4;
inline constexpr std::size_t kPType = 5;
inline constexpr std::size_t kFlags = 6;   // word: PIF_x
inline constexpr std::size_t kPName = 8;   // char[24]
inline constexpr std::size_t kPlate = 32;  // char[8]
inline constexpr std::size_t kCName = 40;  // char[4]
inline constexpr std::size_t kSName = 44;  // char[16]
inline constexpr std::size_t kNumP = 73;
inline constexpr std::size_t kFuel = 75;  // percent, or kFuelNotShown
inline constexpr std::uint8_t kPTypeAi = 0x02;
inline constexpr std::uint8_t kPTypeRemote = 0x04;
}  // namespace npl

// IS_PLP and IS_PLL: byte 3 is the PLID; nothing else.

// IS_LAP: byte 3 is the PLID.
namespace lap {
inline constexpr std::size_t kLTime = 4;      // unsigned: lap time, ms
inline constexpr std::size_t kETime = 8;      // unsigned: elapsed time, ms
inline constexpr std::size_t kLapsDone = 12;  // word
inline constexpr std::size_t kFlags = 14;     // word: PIF_x
inline constexpr std::size_t kPenalty = 17;
inline constexpr std::size_t kNumStops = 18;
inline constexpr std::size_t kFuel200 = 19;  // twice the percent, or kFuelNotShown
}  // namespace lap

// IS_SPX: byte 3 is the PLID.
namespace spx {
inline constexpr std::size_t kSTime = 4;   // unsigned: split time, ms
inline constexpr std::size_t kETime = 8;   // unsigned: elapsed time, ms
inline constexpr std::size_t kSplit = 12;  // 1, 2 or 3
inline constexpr std::size_t kPenalty = 13;
inline constexpr std::size_t kNumStops = 14;
inline constexpr std::size_t kFuel200 = 15;  // twice the percent, or kFuelNotShown
}  // namespace spx

// IS_RES: byte 3 is the PLID (0: the player left before the result).
namespace res {
inline constexpr std::size_t kUName = 4;   // char[24]
inline constexpr std::size_t kPName = 28;  // char[24]
inline constexpr std::size_t kPlate = 52;  // char[8]
inline constexpr std::size_t kCName = 60;  // char[4]
inline constexpr std::size_t kTTime = 64;  // unsigned: total time, ms
inline constexpr std::size_t kBTime = 68;  // unsigned: best lap, ms
inline constexpr std::size_t kNumStops = 73;
inline constexpr std::size_t kConfirm = 74;
inline constexpr std::size_t kLapsDone = 76;   // word
inline constexpr std::size_t kFlags = 78;      // word
inline constexpr std::size_t kResultNum = 80;  // 0 first; 255 not in the table
inline constexpr std::size_t kNumRes = 81;
inline constexpr std::size_t kPSeconds = 82;      // word
inline constexpr std::uint8_t kConfirmed = 0x02;  // Confirm: CONF_CONFIRMED
}  // namespace res

// IS_MSO (a chat line): byte 3 is zero.
namespace mso {
inline constexpr std::size_t kUcid = 4;
inline constexpr std::size_t kPlid = 5;
inline constexpr std::size_t kUserType = 6;
inline constexpr std::size_t kTextStart = 7;
inline constexpr std::size_t kMsg = length::kMsoHead;
inline constexpr std::uint8_t kUserUser = 1;  // UserType: typed by a user
}  // namespace mso

// The fuel of IS_NPL and the Fuel200 of IS_LAP and IS_SPX when the host does not show fuel.
inline constexpr std::uint8_t kFuelNotShown = 255;

// IS_TOC (driver swap): byte 3 is the PLID, which stays; the player moves to another connection.
namespace toc {
inline constexpr std::size_t kOldUcid = 4;
inline constexpr std::size_t kNewUcid = 5;
}  // namespace toc

// IS_REO: byte 3 is NumP; the start order follows, the first NumP entries valid.
namespace reo {
inline constexpr std::size_t kPlids = 4;
}  // namespace reo

// IS_PLA (pit lane): byte 3 is the PLID; Fact says what the car did in the lane.
namespace pla {
inline constexpr std::size_t kFact = 4;
inline constexpr std::uint8_t kExit = 0;
inline constexpr std::uint8_t kEnter = 1;
}  // namespace pla

// IS_CRS (car reset): byte 3 is the PLID; nothing else.

// IS_MCI: byte 3 is NumC; NumC CompCar entries of 28 bytes follow. X, Y and Z are in 1/65536 m.
namespace mci {
inline constexpr std::size_t kEntries = 4;
inline constexpr std::size_t kEntrySize = 28;
inline constexpr std::size_t kNode = 0;  // word, within an entry
inline constexpr std::size_t kLap = 2;   // word: current lap
inline constexpr std::size_t kPlid = 4;
inline constexpr std::size_t kPosition = 5;    // 0 unknown, 1 leader
inline constexpr std::size_t kInfo = 6;        // CCI_x
inline constexpr std::size_t kX = 8;           // int
inline constexpr std::size_t kY = 12;          // int
inline constexpr std::size_t kZ = 16;          // int
inline constexpr std::size_t kSpeed = 20;      // word: 32768 = 100 m/s
inline constexpr std::size_t kDirection = 22;  // word: of the motion, 0 world Y, anticlockwise
inline constexpr std::size_t kMaxEntries = 16;
inline constexpr double kUnitsPerMetre = 65536.0;

constexpr std::size_t LengthFor(std::size_t cars) { return kEntries + kEntrySize * cars; }
}  // namespace mci

// IS_NLP: byte 3 is NumP; NumP NodeLap entries follow, then 2 bytes of padding when needed.
namespace nlp {
inline constexpr std::size_t kEntries = 4;
inline constexpr std::size_t kEntrySize = 6;
inline constexpr std::size_t kNode = 0;  // word, within an entry
inline constexpr std::size_t kLap = 2;   // word: current lap
inline constexpr std::size_t kPlid = 4;
inline constexpr std::size_t kPosition = 5;  // 0 unknown, 1 leader
inline constexpr std::size_t kMaxEntries = 48;

// The length of an IS_NLP with this many entries: a multiple of 4.
constexpr std::size_t LengthFor(std::size_t players) {
  const std::size_t bytes = kEntries + kEntrySize * players;
  return (bytes + kSizeUnit - 1) / kSizeUnit * kSizeUnit;
}
}  // namespace nlp

// Today's gauge record: the old 92 bytes, with the viewed player in the old spare byte and the
// lamps in ShowLights; 96 bytes when the simulator adds an ID.
namespace gauge {
inline constexpr std::size_t kLength = 92;
inline constexpr std::size_t kLengthWithId = 96;
inline constexpr std::size_t kCar = 4;    // char[4]: a car's code, or a mod's SkinID
inline constexpr std::size_t kFlags = 8;  // word: OG_x
inline constexpr std::size_t kPlid = 11;
inline constexpr std::size_t kOilTemp = 36;     // float
inline constexpr std::size_t kDashLights = 40;  // unsigned: DL_x lamps the car has
inline constexpr std::size_t kShowLights = 44;  // unsigned: DL_x lamps lit now
inline constexpr std::size_t kId = 92;          // int, only in the 96-byte record
}  // namespace gauge

// Bits of the gauge record's Flags word today. The first two are keys held, never lamps.
namespace og {
inline constexpr std::uint16_t kShiftKey = 0x0001;
inline constexpr std::uint16_t kCtrlKey = 0x0002;
inline constexpr std::uint16_t kTurbo = 0x2000;
inline constexpr std::uint16_t kKm = 0x4000;
inline constexpr std::uint16_t kBar = 0x8000;
}  // namespace og

// DL_x bits of DashLights and ShowLights.
namespace dl {
inline constexpr std::uint32_t kShift = 0x1;
inline constexpr std::uint32_t kFullBeam = 0x2;
inline constexpr std::uint32_t kHandbrake = 0x4;
inline constexpr std::uint32_t kPitSpeed = 0x8;
inline constexpr std::uint32_t kTc = 0x10;
inline constexpr std::uint32_t kSignalL = 0x20;
inline constexpr std::uint32_t kSignalR = 0x40;
inline constexpr std::uint32_t kSignalAny = 0x80;
inline constexpr std::uint32_t kOilWarn = 0x100;
inline constexpr std::uint32_t kBattery = 0x200;
inline constexpr std::uint32_t kAbs = 0x400;
inline constexpr std::uint32_t kLowBeam = 0x4000;  // dipped headlights
inline constexpr std::uint32_t kSidelights = 0x10000;
inline constexpr std::uint32_t kNeutral = 0x20000;
}  // namespace dl

}  // namespace tachlyn::today
