// Chat in the scripted session (today's protocol), a pure function of the time like the race:
// a line every kChatStepMs, of every length from 1 to 127 characters in turn (IS_MSO of 12 to
// 136 bytes, the lengths of a gauge record among them), from the players in turn; a line too
// short for a player's name and the separator is a system message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/race_script.h"

namespace tachlyn::standin {

inline constexpr std::uint32_t kChatStepMs = 250;
inline constexpr std::size_t kLongestChat = 127;  // characters: 128 bytes with the zero

struct ChatLine {
  std::uint32_t at_ms = 0;
  bool system = false;            // a system message: no player
  std::uint8_t player_index = 0;  // who typed it
  std::string text;               // the whole line: "Name ^7: ^8message"
  std::uint8_t text_start = 0;    // where the message begins after the name
};

// The lines with from_ms < at_ms <= to_ms, in time order.
[[nodiscard]] std::vector<ChatLine> ChatLinesBetween(std::uint32_t from_ms, std::uint32_t to_ms,
                                                     std::uint8_t players = kScriptedDrivers);

}  // namespace tachlyn::standin
