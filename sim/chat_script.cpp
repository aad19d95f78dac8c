#include "sim/chat_script.h"

#include <string_view>

namespace tachlyn::standin {
namespace {

// Words a dashboard must never take for figures or lamps.
constexpr std::string_view kWords = "Box this lap! 4th gear, lights ON, 0123456789 km/h? ";
constexpr std::string_view kSeparator = " ^7: ^8";

// Line n's length: 37 is prime to 127, so 127 lines in a row have every length from 1 to 127.
// The first is 82 characters long, an IS_MSO of 92 bytes like a gauge record.
std::size_t LengthOf(std::uint32_t n) { return (n * 37 + 81) % kLongestChat + 1; }

std::string Filler(std::size_t length) {
  std::string text;
  while (text.size() < length)
    text += kWords.substr(0, length - text.size());
  return text;
}

ChatLine LineAt(std::uint32_t n, std::uint8_t players) {
  const std::size_t length = LengthOf(n);
  ChatLine line{.at_ms = (n + 1) * kChatStepMs,
                .player_index = static_cast<std::uint8_t>(n % players)};
  const std::string prefix =
      std::string(DriverOf(line.player_index).player_name) + std::string(kSeparator);
  if (length <= prefix.size()) {
    line.system = true;
    line.text = Filler(length);
    return line;
  }
  line.text = prefix + Filler(length - prefix.size());
  line.text_start = static_cast<std::uint8_t>(prefix.size());
  return line;
}

}  // namespace

std::vector<ChatLine> ChatLinesBetween(std::uint32_t from_ms, std::uint32_t to_ms,
                                       std::uint8_t players) {
  std::vector<ChatLine> lines;
  // Line n is due at (n + 1) steps.
  for (std::uint32_t n = from_ms / kChatStepMs; (n + 1) * kChatStepMs <= to_ms; ++n) {
    ChatLine line = LineAt(n, players);
    if (line.at_ms > from_ms) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tachlyn::standin
