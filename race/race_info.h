// Race information from the simulator's InSim packets: the drivers, their lap and split times,
// the results, the standings grid, and the track, weather and version texts. The old protocol's
// packets build the RaceState its Parts describe; today's build the TodayRace, keyed by PLID.
#pragma once

#include "core/context.h"
#include "link/insim_requests.h"
#include "link/old_race_packets.h"
#include "link/today/race_packets.h"
#include "race/race_engineer.h"
#include "race/race_state.h"
#include "race/today_race.h"
#include "race/track_info.h"

namespace tachlyn {

class RaceInfo {
 public:
  RaceInfo(Context& context, InsimRequests& connection)
      : context_(context), connection_(connection), track_info_(context, connection, race_) {}

  // Start-up duties: the empty driver table, and the grid's column widths and headings.
  void StartUp();
  // One received packet of the old protocol or of today's.
  void Consume(const OldRacePacket& packet);
  void Consume(const today::RacePacket& packet);
  // The simulator fell silent: its drivers and results are stale. The standings empty, and the
  // next state in a session asks for the players and results again.
  void ForgetRace();
  // The viewed car's delta, gaps and fuel from today's packets.
  [[nodiscard]] const RaceEngineer& Engineer() const { return engineer_; }
  // The fuel in the viewed car from its gauge record, a share of the tank.
  void GaugeFuel(float share) { engineer_.GaugeFuel(share); }

 private:
  void NPL(const NplPacket& packet);
  void NLP(const NlpPacket& packet);
  void RST();
  void ClearRace();
  void TodaySta(const today::Sta& packet);
  // A report does not block the handling of datagrams.
  void Report(const Status& status);

  Context& context_;
  InsimRequests& connection_;
  RaceState race_;
  TodayRace today_;
  RaceEngineer engineer_;
  TrackInfo track_info_;
};

}  // namespace tachlyn
