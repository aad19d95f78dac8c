// The settings that survive a restart, as the program holds them in memory.
#pragma once

#include <cstdint>
#include <string>

namespace tachlyn {

// Which InSim protocol the connection speaks: found out at each start, or forced.
enum class InsimProtocol : std::uint8_t { Auto, Old, Today };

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
};

}  // namespace tachlyn
