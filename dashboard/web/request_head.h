// The bounds a connection to the second screen is held to before the HTTP library sees its
// request: the head is kept only up to a size and a number of lines, and the connections still
// sending theirs are limited in number, in total and per address. This does not read HTTP: it
// finds where the head ends (the first empty line after the request line, as the library takes
// it) and counts, and the library parses what is handed on.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tachlyn::web {

inline constexpr std::size_t kMaxHeadBytes = std::size_t{8} * 1024;
inline constexpr int kMaxHeadLines = 64;  // the request line and 63 header lines
// From a connection's first byte (or from its acceptance, while it sends nothing) until its head
// has come whole.
inline constexpr std::chrono::seconds kRequestTime{2};
// Connections whose head has not come whole yet.
inline constexpr std::size_t kMaxWaiting = 32;
inline constexpr std::size_t kMaxWaitingPerAddress = 8;

class RequestHead {
 public:
  enum class State : unsigned char { Partial, Whole, TooLarge };

  // Adds what arrived; once the head is whole (or too large) nothing more is added, and what came
  // after the head in the same piece stays with it.
  State Add(std::string_view bytes);
  [[nodiscard]] State Now() const { return state_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
  std::size_t line_start_ = 0;
  int lines_ = 0;
  State state_ = State::Partial;
};

// Which of the waiting connections, given by their addresses from the oldest on, is dropped to
// make room for a new one from `address`: that address's oldest once it has its share, otherwise
// the oldest of all once every place is taken; none while there is room.
std::optional<std::size_t> MakeRoom(std::span<const std::string> waiting, std::string_view address);

}  // namespace tachlyn::web
