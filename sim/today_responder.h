// The stand-in's side of an InSim session in today's protocol, as a simulator of version
// kVersion answers a program over UDP: IS_ISI opens the session (an IS_VER answers a non-zero
// ReqI), TINY requests with a non-zero ReqI are answered with the packets asked for, carrying that
// ReqI, TINY_CLOSE ends the session. IS_NLP goes out at the ISI's Interval only when the ISI's
// Flags have ISF_NLP (a TINY_NLP asks for one at any time), IS_MCI (every car's place on the map,
// 16 cars a packet) at the same Interval only when they have ISF_MCI; SMALL_NLI changes that
// interval, and starts nothing when the opening asked for neither. Every 30 s the stand-in sends a
// TINY_NONE; a program it hears nothing from for 70 s is dropped until its next IS_ISI.
//
// A datagram that is no packet of today's protocol (its Size byte does not match its length,
// as with the old protocol's "ISI"), or any packet before the IS_ISI, is ignored and only shown.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/insim_session.h"
#include "sim/race_packets.h"
#include "sim/scenario.h"
#include "sim/timeline.h"
#include "sim/today_wire.h"

namespace tachlyn::standin::today {

inline constexpr std::uint32_t kKeepAliveMs = 30000;
inline constexpr std::uint32_t kTimeoutMs = 70000;

class TodayResponder final : public InsimSession {
 public:
  // A session with a grid of `players` (5 to kMostPlayers).
  explicit TodayResponder(Scenario scenario, ScriptClock script = {},
                          std::uint8_t players = kScriptedDrivers,
                          Simulator simulator = Simulator::V07F)
      : InsimSession(scenario, script), players_(players), simulator_(simulator) {}

  [[nodiscard]] std::vector<Datagram> Receive(std::span<const std::uint8_t> datagram,
                                              std::uint32_t now_ms) override;
  // Race events, connections and players coming and going, chat, node positions at the
  // interval, and the keep-alive.
  [[nodiscard]] std::vector<Datagram> Advance(std::uint32_t now_ms) override;

  [[nodiscard]] std::string Upkeep() const override;
  [[nodiscard]] std::string NameOf(const Datagram& datagram) const override;

  [[nodiscard]] std::uint8_t RequestedVersion() const { return requested_version_; }
  [[nodiscard]] int KeepAlivesAnswered() const { return keep_alives_answered_; }
  [[nodiscard]] bool TimedOut() const { return timed_out_; }

 private:
  std::vector<Datagram> Open(std::span<const std::uint8_t> isi, std::uint32_t now_ms);
  std::vector<Datagram> AnswerTiny(Tiny subtype, std::uint8_t reqi, std::uint32_t now_ms);
  void TakeSmall(Small subtype, std::uint32_t value, std::uint32_t now_ms);
  void AddRaceEvents(std::uint32_t from_ms, std::uint32_t to_ms, Timeline& due) const;
  // IS_REO as this simulator sends it to the program, or none: a 0.8 simulator sends none to a
  // program below version 10.
  [[nodiscard]] std::optional<Datagram> Reo(std::uint32_t ms, std::uint8_t reqi) const;
  void AddPaddockEvents(std::uint32_t from_ms, std::uint32_t to_ms, Timeline& due) const;
  void AddChat(std::uint32_t from_ms, std::uint32_t to_ms, Timeline& due) const;

  std::uint8_t players_;
  Simulator simulator_;
  bool node_laps_asked_ = false;      // the opening had ISF_NLP and an Interval
  bool car_positions_asked_ = false;  // the opening had ISF_MCI and an Interval
  bool timed_out_ = false;
  std::uint8_t requested_version_ = 0;
  IntervalTimer keep_alive_;
  std::uint32_t heard_at_ms_ = 0;
  int keep_alives_answered_ = 0;
};

}  // namespace tachlyn::standin::today
