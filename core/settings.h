// The settings that survive a restart, as the program holds them in memory.
#pragma once

#include <cstdint>
#include <string>

#include "core/strip_scale.h"

namespace tachlyn {

// Which InSim protocol the connection speaks: found out at each start, or forced.
enum class InsimProtocol : std::uint8_t { Auto, Old, Today };

inline constexpr std::uint16_t kDefaultSecondScreenPort = 61080;

// The second screen: the strip served to browsers on the local network, off until switched on.
struct SecondScreenSettings {
  bool On = false;
  std::uint16_t Port = kDefaultSecondScreenPort;  // TCP port
  std::string Address;  // the local IPv4 address served on; empty for every one
  std::string Token;    // every request carries it; made at the first switch-on and kept
  // The stored Port when it was no port number: Port then holds the default, and the start-up
  // tells the user. Never written back.
  std::string UnusablePort;

  friend bool operator==(const SecondScreenSettings&, const SecondScreenSettings&) = default;
};

struct Settings {
  std::string LightHotkey = "4";    // key the headlight relay sends; stored as typed
  std::uint8_t RpmLedBehavior = 1;  // shift-light profile 1..3
  std::string LfsExePath;           // full path of lfs.exe
  std::int32_t InsimPort = 61000;   // the simulator's InSim UDP port
  bool QuitLfsWithDisplay = true;   // quitting also closes the simulator
  bool LoadLfsAtStart = true;       // start the simulator at program start
  bool PreventScreensaver = false;  // suppress screensaver and screen power saving
  std::int32_t Language = 0;        // 1 English, 2 German, 0 not chosen yet
  InsimProtocol Protocol = InsimProtocol::Auto;
  StripSize Size = StripSize::Auto;  // the strip's scale: the screen's, or a fixed one
  SecondScreenSettings SecondScreen;
};

}  // namespace tachlyn
