// The token of the second screen and the links that reach it: plain text work, kept apart from
// the platform that serves and shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tachlyn {

// 16 random bytes as 32 lower-case hexadecimal digits.
std::string TokenFrom(const std::array<std::uint8_t, 16>& random);

// The port stored in Tachlyn.ini, read as the other integers are; nothing unless 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view stored);

// "http://ADDRESS:PORT/?token=TOKEN" for each address a browser can reach the strip at: the
// configured address alone, or, when it is empty or 0.0.0.0, every address of the machine
// without repeats, the loopback ones left out when there are others (a phone cannot reach them),
// and 127.0.0.1 when there is none.
std::vector<std::string> SecondScreenLinks(std::span<const std::string> machine_addresses,
                                           std::string_view configured_address, std::uint16_t port,
                                           std::string_view token);

}  // namespace tachlyn
