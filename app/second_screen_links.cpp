/*
 * Turns random bytes into the second screen's token, checks a stored port, and builds the links
 * that open the strip in a browser. The functions keep no state: addresses, port and token all
 * come from the caller. The token goes into a link unescaped, which hexadecimal digits never need.
 */
#include "app/second_screen_links.h"

#include <algorithm>

#include "app/ini_file.h"

namespace tachlyn {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kEveryAddress = "0.0.0.0";
constexpr std::string_view kLoopbackPrefix = "127.";
constexpr std::string_view kLoopback = "127.0.0.1";
constexpr std::int32_t kHighestPort = 65535;

bool IsLoopback(std::string_view address) { return address.starts_with(kLoopbackPrefix); }

}  // namespace

std::string TokenFrom(const std::array<std::uint8_t, 16>& random) {
  std::string token;
  token.reserve(2 * random.size());
  for (const std::uint8_t byte : random) {
    // High digit first, and a byte below 16 keeps its leading zero: 0x0A gives "0a". That fixes
    // the length at two digits a byte.
    token += kHexDigits[byte >> 4U];
    token += kHexDigits[byte & 0x0FU];
  }
  return token;
}

std::optional<std::uint16_t> ParsePort(std::string_view stored) {
  const std::optional<std::int32_t> value = ParseProfileInteger(stored);
  // Checked while the value is still 32 bits wide; after the cast 65537 would pass for port 1.
  if (!value || *value < 1 || *value > kHighestPort) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

std::vector<std::string> SecondScreenLinks(std::span<const std::string> machine_addresses,
                                           std::string_view configured_address, std::uint16_t port,
                                           std::string_view token) {
  std::vector<std::string_view> addresses;
  if (!configured_address.empty() && configured_address != kEveryAddress) {
    addresses.push_back(configured_address);
  } else {
    const bool others = std::ranges::any_of(
        machine_addresses, [](const std::string& address) { return !IsLoopback(address); });
    for (const std::string& address : machine_addresses) {
      if ((others && IsLoopback(address)) ||
          std::ranges::find(addresses, address) != addresses.end())
        continue;
      addresses.emplace_back(address);
    }
    // A machine without a network interface still reaches itself.
    if (addresses.empty()) addresses.push_back(kLoopback);
  }
  std::vector<std::string> links;
  links.reserve(addresses.size());
  for (const std::string_view address : addresses) {
    links.push_back("http://" + std::string(address) + ":" + std::to_string(port) +
                    "/?token=" + std::string(token));
  }
  return links;
}

}  // namespace tachlyn
