// Checks that a save kept the lines of a settings file that are not its own: every line that does
// not set one of the program's keys is still there, in the same order.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tachlyn::testing {

// The line that starts at `at`, without its line end and the CRs before it (a CR counts as a
// blank, and a last line without LF may gain one), and where the next one starts.
inline std::string_view NextIniLine(std::string_view text, std::size_t& at) {
  const std::size_t lf = std::min(text.find('\n', at), text.size());
  std::string_view line = text.substr(at, lf - at);
  while (line.ends_with('\r'))
    line.remove_suffix(1);
  at = lf + 1;
  return line;
}

// Whether the line could set one of the program's keys (in whichever section).
inline bool NamesASettingsKey(std::string_view line) {
  constexpr std::array<std::string_view, 14> kKeys{"Hotkey",
                                                   "Always on",
                                                   "Type",
                                                   "Language",
                                                   "Insim port",
                                                   "Complete path to lfs.exe",
                                                   "Ends with Tachlyn",
                                                   "Load LFS at start",
                                                   "Prevent screensaver",
                                                   "InSim protocol",
                                                   "On",
                                                   "Port",
                                                   "Address",
                                                   "Token"};
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view name = line.substr(0, equals);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!name.empty() && blank(name.front()))
    name.remove_prefix(1);
  while (!name.empty() && blank(name.back()))
    name.remove_suffix(1);
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  return std::ranges::any_of(
      kKeys, [&](std::string_view key) { return std::ranges::equal(name, key, same); });
}

inline bool KeepsForeignLines(std::string_view before, std::string_view after) {
  std::size_t in_after = 0;
  for (std::size_t at = 0; at < before.size();) {
    const std::string_view line = NextIniLine(before, at);
    if (NamesASettingsKey(line)) continue;
    while (true) {
      if (in_after >= after.size()) return false;
      if (NextIniLine(after, in_after) == line) break;
    }
  }
  return true;
}

}  // namespace tachlyn::testing
