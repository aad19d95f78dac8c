/*
 * Turns the split command line into Options, or into the first reason to refuse it. ParseOptions
 * walks the arguments once: "/Insim=PORT" is a single argument, while the other options take the
 * argument after them as their value. What one option demands of another is checked only after the
 * walk, so their order on the command line does not matter. PathArguments works apart from this,
 * on a command line whose program path may have been split at its blanks.
 */
#include "sim/options.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace tachlyn::standin {
namespace {

// The whole text has to be a number: "80x", " 80" and "" fail. Both limits are inclusive. A value
// too large for Number is reported by from_chars itself, so "300" for a std::uint8_t is refused
// and does not wrap to 44.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the casts.
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

}  // namespace

Result<Options> ParseOptions(std::span<const std::string_view> args) {
  constexpr std::string_view kInsim = "/insim=";
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Tested before a value is looked for, so that "/Insim=PORT" can be the last argument.
    if (StartsWithNoCase(arg, kInsim)) {
      const auto port = ParseNumber<std::uint16_t>(arg.substr(kInsim.size()), 1, 65535);
      if (!port) return Status::Failed("not a port: " + std::string(arg));
      options.insim_port = *port;
      continue;
    }
    if (i + 1 == args.size())
      return Status::Failed("unknown option or missing value: " + std::string(arg));
    // Steps past the value; the loop's own increment then reaches the next option.
    const std::string_view value = args[++i];
    const auto bad = [&] {
      return Status::Failed("bad value for " + std::string(arg) + ": " + std::string(value));
    };
    if (arg == "--scenario") {
      const auto scenario = ParseScenario(value);
      if (!scenario) return bad();
      options.scenario = *scenario;
    } else if (arg == "--rate") {
      const auto rate = ParseNumber(value, 0, 1000);
      if (!rate) return bad();
      options.rate = *rate;
    } else if (arg == "--duration") {
      // The limits are doubles, so Number is double and fractions are accepted. The upper one, in
      // milliseconds, still fits the int that main hands to the timer.
      const auto seconds = ParseNumber(value, 0.001, 86400.0);
      if (!seconds) return bad();
      options.duration = *seconds;
    } else if (arg == "--light-key") {
      if (value.size() != 1) return bad();
      options.light_key = value[0];
    } else if (arg == "--gauge-port") {
      const auto port = ParseNumber<std::uint16_t>(value, 1, 65535);
      if (!port) return bad();
      options.gauge_port = *port;
    } else if (arg == "--protocol") {
      if (value != "old" && value != "today") return bad();
      options.protocol = value == "old" ? Protocol::Old : Protocol::Today;
    } else if (arg == "--at") {
      const auto ms =
          ParseNumber(value, std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max());
      if (!ms) return bad();
      options.at_ms = *ms;
    } else if (arg == "--outgauge-id") {
      const auto id = ParseNumber(value, 1, std::numeric_limits<std::int32_t>::max());
      if (!id) return bad();
      options.outgauge_id = *id;
    } else if (arg == "--replay") {
      if (value.empty()) return bad();
      options.replay_path = value;
    } else if (arg == "--speed") {
      const auto speed = ParseNumber(value, 0.01, 1000.0);
      if (!speed) return bad();
      options.speed = *speed;
    } else if (arg == "--version") {
      if (value != "0.7F" && value != "0.8B") return bad();
      options.simulator = value == "0.8B" ? Simulator::V08B : Simulator::V07F;
    } else if (arg == "--players") {
      const auto players = ParseNumber(value, kScriptedDrivers, kMostPlayers);
      if (!players) return bad();
      options.players = *players;
    } else {
      return Status::Failed("unknown option: " + std::string(arg));
    }
  }
  // These three checks compare with the defaults, so naming a default explicitly, as in "--version
  // 0.7F", is accepted with the old protocol too.
  if (options.outgauge_id && options.protocol != Protocol::Today) {
    return Status::Failed("--outgauge-id needs --protocol today");
  }
  if (options.simulator != Simulator::V07F && options.protocol != Protocol::Today) {
    return Status::Failed("--version needs --protocol today");
  }
  if (options.players != kScriptedDrivers && options.protocol != Protocol::Today) {
    return Status::Failed("--players needs --protocol today");
  }
  return options;
}

// Joins one more argument at a time: "C:\Live", "For", "Speed\LFS.exe" match the path at the
// third, so the result is 3 and the options start after it.
std::size_t PathArguments(std::span<const std::string> arguments, std::string_view program_path) {
  std::string joined;
  for (std::size_t count = 1; count <= arguments.size(); ++count) {
    if (count > 1) joined += ' ';
    joined += arguments[count - 1];
    if (EqualsNoCase(joined, program_path)) return count;
    // Joining only lengthens the text, so from here on no match is possible.
    if (joined.size() >= program_path.size()) break;
  }
  return 1;
}

}  // namespace tachlyn::standin
