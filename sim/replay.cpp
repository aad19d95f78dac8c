/*
 * Plays recorded datagrams back in order, shifting recorded times to session times through a pair
 * of anchors. ProgramSent queues the moments the program spoke, and Due moves the anchors to them
 * whenever it passes one of the program's own entries.
 */
#include "sim/replay.h"

#include <algorithm>

namespace tachlyn::standin {

using recording::Direction;

Replay::Replay(std::vector<recording::Entry> entries, std::optional<std::uint16_t> insim_port)
    : entries_(std::move(entries)), insim_port_(insim_port) {
  received_total_ = static_cast<std::size_t>(
      std::ranges::count(entries_, Direction::Received, &recording::Entry::direction));
  if (!entries_.empty()) anchor_recording_ms_ = entries_.front().at_ms;
}

void Replay::ProgramSent(std::uint32_t now_ms) { program_sent_ms_.push_back(now_ms); }

bool Replay::IsProgramsOpening(const recording::Entry& entry) const {
  return entry.direction == Direction::Sent && insim_port_ && entry.other_port == *insim_port_;
}

// With anchors at session 5000 and recording 1200, an entry recorded at 1450 is due at 5250. The
// min stops an entry older than the anchor from wrapping; it is due at once.
std::uint32_t Replay::DueAt(const recording::Entry& entry) const {
  return anchor_session_ms_ + (entry.at_ms - std::min(entry.at_ms, anchor_recording_ms_));
}

std::vector<Replay::Datagram> Replay::Due(std::uint32_t now_ms) {
  std::vector<Datagram> due;
  for (; next_ < entries_.size(); ++next_) {
    const recording::Entry& entry = entries_[next_];
    if (IsProgramsOpening(entry)) {
      std::uint32_t from_ms = 0;
      if (matched_ < program_sent_ms_.size()) {
        from_ms = program_sent_ms_[matched_];
      } else if (matched_ > 0 && now_ms >= DueAt(entry) + kMostWaitMs) {
        from_ms = DueAt(entry) + kMostWaitMs;  // the program did not send it: go on as recorded
        // Fills the missing datagram's place, so that one arriving later counts for the next
        // opening.
        program_sent_ms_.push_back(from_ms);
      } else {
        break;  // waiting for the program
      }
      ++matched_;
      anchor_session_ms_ = from_ms;
      anchor_recording_ms_ = entry.at_ms;
      continue;
    }
    if (entry.direction == Direction::Sent) continue;  // to another port: nothing to wait for
    // Stops at the first entry not yet due; next_ resumes there.
    if (DueAt(entry) > now_ms) break;
    due.push_back({entry.socket, insim_port_ && entry.other_port == *insim_port_, entry.datagram});
    ++played_;
  }
  return due;
}

}  // namespace tachlyn::standin
