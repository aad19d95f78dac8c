// The stand-in's command line: "/Insim=PORT" as the simulator takes it, and the session's options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "link/simulator.h"
#include "sim/scenario.h"

namespace tachlyn::standin {

struct Options {
  std::optional<std::uint16_t> insim_port;  // none: no InSim port is opened
  Scenario scenario = Scenario::All;
  int rate = 100;                  // gauge records a second; 0 sends none
  std::optional<double> duration;  // seconds until the stand-in ends; none: it runs on
  char light_key = '4';            // the key that switches the headlights
  std::uint16_t gauge_port = sim::kListenPort;
};

inline constexpr std::string_view kUsage =
    "Usage: LFS.exe [/Insim=PORT] [--scenario drive|race|all] [--rate RECORDS_PER_SECOND]\n"
    "               [--duration SECONDS] [--light-key KEY] [--gauge-port PORT]\n";

// The options, or the reason they are not valid.
[[nodiscard]] std::variant<Options, std::string> ParseOptions(
    std::span<const std::string_view> args);

}  // namespace tachlyn::standin
