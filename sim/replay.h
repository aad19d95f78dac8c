// The stand-in's --replay: a recording made with "tachlyn --record" played back to the program in
// place of the scripted session. The datagrams the program received go out at their recorded
// pace, to the socket they arrived at, from the InSim port when they came from it (else from the
// gauge socket); nothing is answered that was not recorded.
//
// The recording also holds when the program sent its own datagrams. The replay keeps in step with
// them: at each one sent to the InSim port it waits for the program to send one too, and goes
// on from the moment it did, so that an answer never comes before its question. It waits for
// the first as long as it takes (the user starts the connection); for each later one at most
// kMostWaitMs, then goes on as recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "link/recording.h"
#include "sim/race_packets.h"

namespace tachlyn::standin {

class Replay {
 public:
  static constexpr std::uint32_t kMostWaitMs = 2000;

  // `insim_port`: the stand-in's InSim port; without one, every entry plays from the start.
  Replay(std::vector<recording::Entry> entries, std::optional<std::uint16_t> insim_port);

  // A datagram of the program reached the InSim port `now_ms` into the session.
  void ProgramSent(std::uint32_t now_ms);

  struct Datagram {
    std::uint16_t port = 0;        // the program's socket it goes to
    bool from_insim_port = false;  // else from the gauge socket
    standin::Datagram bytes;
  };
  // What is due up to `now_ms`.
  [[nodiscard]] std::vector<Datagram> Due(std::uint32_t now_ms);

  [[nodiscard]] bool Done() const { return next_ == entries_.size(); }
  [[nodiscard]] std::size_t Played() const { return played_; }
  [[nodiscard]] std::size_t Total() const { return received_total_; }

 private:
  // Whether the entry is the program's datagram to the stand-in's InSim port.
  [[nodiscard]] bool IsProgramsOpening(const recording::Entry& entry) const;
  // The session time an entry of the recording is due at.
  [[nodiscard]] std::uint32_t DueAt(const recording::Entry& entry) const;

  std::vector<recording::Entry> entries_;
  std::optional<std::uint16_t> insim_port_;
  std::size_t next_ = 0;
  std::size_t played_ = 0;
  std::size_t received_total_ = 0;
  std::vector<std::uint32_t> program_sent_ms_;  // when the program's datagrams came
  std::size_t matched_ = 0;                     // of them, those the replay went on from
  // Session time and recording time of the same moment.
  std::uint32_t anchor_session_ms_ = 0;
  std::uint32_t anchor_recording_ms_ = 0;
};

}  // namespace tachlyn::standin
