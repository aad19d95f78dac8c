/*
 * Finds the end of a request head as its bytes arrive, within fixed bounds, and picks which
 * waiting connection gives way to a new one.
 */
#include "dashboard/web/request_head.h"

#include <algorithm>

namespace tachlyn::web {

RequestHead::State RequestHead::Add(std::string_view bytes) {
  if (state_ != State::Partial) return state_;
  const std::size_t from = bytes_.size();
  const std::size_t room = kMaxHeadBytes - from;
  bytes_.append(bytes.substr(0, room));
  for (std::size_t i = from; i < bytes_.size(); ++i) {
    if (bytes_[i] != '\n') continue;
    // `line_start_` outlives the call, so an empty line split into "\r" and a later "\n" is still
    // recognised.
    const std::string_view line = std::string_view(bytes_).substr(line_start_, i + 1 - line_start_);
    line_start_ = i + 1;
    if (lines_ > 0 && line == "\r\n") return state_ = State::Whole;
    if (++lines_ > kMaxHeadLines) break;
  }
  if (lines_ > kMaxHeadLines || bytes.size() > room) {
    bytes_.clear();
    bytes_.shrink_to_fit();
    state_ = State::TooLarge;
  }
  return state_;
}

std::optional<std::size_t> MakeRoom(std::span<const std::string> waiting,
                                    std::string_view address) {
  const auto same = [address](const std::string& other) { return other == address; };
  // The address's own share comes first: with 8 waiting it loses its own oldest, even when all 32
  // places are taken.
  if (static_cast<std::size_t>(std::count_if(waiting.begin(), waiting.end(), same)) >=
      kMaxWaitingPerAddress) {
    return static_cast<std::size_t>(std::find_if(waiting.begin(), waiting.end(), same) -
                                    waiting.begin());
  }
  if (waiting.size() >= kMaxWaiting) return 0;
  return std::nullopt;
}

}  // namespace tachlyn::web
