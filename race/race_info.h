// Race information from the simulator's InSim packets: the drivers, their lap and split times,
// the results, the standings grid, and the track, weather and version texts.
#pragma once

#include <cstdint>
#include <span>

#include "core/context.h"
#include "link/insim_requests.h"
#include "link/simulator.h"
#include "race/race_state.h"
#include "race/track_info.h"

namespace tachlyn {

class RaceInfo {
 public:
  RaceInfo(Context& context, InsimRequests& connection)
      : context_(context), connection_(connection), track_info_(context, connection, race_) {}

  // Start-up duties: the empty driver table, and the grid's column widths and headings.
  void StartUp();
  // One received packet, read into its receive record (as long as its read size).
  void Consume(sim::PacketKind kind, std::span<const std::uint8_t> record);
  // The simulator fell silent: its drivers and results are stale. The standings empty, and the
  // next state in a session asks for the players and results again.
  void ForgetRace();

 private:
  void NPL(const NplPacket& packet);
  void NLP(const NlpPacket& packet);
  void RST();
  void ClearRace();

  Context& context_;
  InsimRequests& connection_;
  RaceState race_;
  TrackInfo track_info_;
};

}  // namespace tachlyn
