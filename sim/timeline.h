// What a session sends as time goes on: packets due at an interval, and the packets of a step
// put in time order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/race_packets.h"

namespace tachlyn::standin {

// Times due at a fixed interval; 0 stops it. Times that fell far behind are skipped rather than
// sent in a burst.
class IntervalTimer {
 public:
  void Start(std::uint32_t interval_ms, std::uint32_t now_ms) {
    interval_ms_ = interval_ms;
    next_ms_ = now_ms + interval_ms;
  }
  [[nodiscard]] std::uint32_t Interval() const { return interval_ms_; }

  // The times due up to `now_ms`.
  [[nodiscard]] std::vector<std::uint32_t> DueUntil(std::uint32_t now_ms) {
    constexpr std::uint32_t kMostAtOnce = 4;
    std::vector<std::uint32_t> due;
    if (interval_ms_ == 0) return due;
    if (now_ms - std::min(now_ms, next_ms_) > kMostAtOnce * interval_ms_) next_ms_ = now_ms;
    for (; next_ms_ <= now_ms; next_ms_ += interval_ms_)
      due.push_back(next_ms_);
    return due;
  }

 private:
  std::uint32_t interval_ms_ = 0;
  std::uint32_t next_ms_ = 0;
};

// Packets of one step with the time each is due.
class Timeline {
 public:
  void Add(std::uint32_t at_ms, Datagram datagram) {
    due_.emplace_back(at_ms, std::move(datagram));
  }
  // The packets, earliest first; those due at the same time in the order they were added.
  [[nodiscard]] std::vector<Datagram> InOrder() && {
    std::stable_sort(due_.begin(), due_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Datagram> out;
    out.reserve(due_.size());
    for (auto& [at, datagram] : due_)
      out.push_back(std::move(datagram));
    return out;
  }

 private:
  std::vector<std::pair<std::uint32_t, Datagram>> due_;
};

}  // namespace tachlyn::standin
