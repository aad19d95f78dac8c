// Today's race as the simulator tells it. Players are keyed by their PLID and connections by
// their UCID: one connection may own several players (AI drivers), and a player may move to
// another connection (a driver swap, IS_TOC). Each player keeps the simulator's own figures: the
// elapsed time at each split and lap line (IS_SPX and IS_LAP ETime), the lap and split times,
// the laps done, and the place in the running order (IS_NLP Position). Gaps are differences of
// elapsed times at the same line, so they are right from the first line both players pass after
// the program joins a race in progress; a line a player has not passed since has no time.
// Results are kept by PLID.
#pragma once

#include <array>
#include <cstdint>

#include "core/status.h"
#include "link/today/race_packets.h"
#include "race/driver_table.h"
#include "race/results.h"

namespace tachlyn {

struct TodayPlayer {
  bool InRace = false;
  std::uint8_t Ucid = 0;
  std::uint8_t PType = 0;
  std::uint8_t Position = 0;  // 0 unknown, 1 the leader
  std::uint16_t LapsDone = 0;
  std::uint32_t Joined = 0;  // the order of joining, for players the order does not place yet
  RawName PName{};           // raw, as the simulator sent it
  // Names, the current lap and node, and the times; the elapsed times are in hundredths, or
  // kNotPassed for a line the player has not passed since the program knows it.
  DriverRecord Driver;
};

class TodayRace {
 public:
  // Today's simulator has up to 48 players in a race.
  static constexpr int kMostPlayers = 48;
  static constexpr std::int32_t kNotPassed = -1;

  TodayRace() { results_.Rows = ResultList::kTodayRows; }

  // Fails, changing nothing, when a new player finds the race full.
  Status Npl(const today::Npl& packet);
  void Ncn(const today::Ncn& packet);
  void Cnl(const today::Cnl& packet);
  void Cpr(const today::Cpr& packet);
  void Toc(const today::Toc& packet);
  void Pll(const today::Pll& packet);
  void Lap(const today::Lap& packet);
  void Spx(const today::Spx& packet);
  void Nlp(const today::Nlp& packet);
  void Res(const today::Res& packet);
  // The state in a session: the viewed player, the mode and the count of results.
  void Sta(const today::Sta& packet);
  void Rst(const today::Rst& packet);
  // TINY_CLR, or a state outside a session: every player leaves the race.
  void ClearPlayers();
  // A restart or a silent simulator: the players' times and the results are gone.
  void ClearTimes();
  // A silent simulator: players, connections and results are forgotten.
  void Forget() { *this = TodayRace(); }

  // The player of a PLID in the race, or nullptr.
  [[nodiscard]] const TodayPlayer* Player(std::uint8_t plid) const;
  [[nodiscard]] int PlayerCount() const { return player_count_; }
  [[nodiscard]] const std::array<TodayPlayer, 256>& Players() const { return players_; }
  [[nodiscard]] const ResultList& Results() const { return results_; }
  [[nodiscard]] std::uint8_t ViewPlid() const { return view_plid_; }
  // The timing point the viewed player passed last: 0 the lap, 1 to 3 a split.
  [[nodiscard]] int SplitStage() const { return split_stage_; }
  [[nodiscard]] int RaceInProg() const { return race_in_prog_; }

 private:
  TodayPlayer* LivePlayer(std::uint8_t plid);
  void Leave(TodayPlayer& player);

  std::array<TodayPlayer, 256> players_{};     // by PLID
  std::array<today::Ncn, 256> connections_{};  // by UCID
  ResultList results_;
  int player_count_ = 0;
  std::uint32_t joins_ = 0;
  std::uint8_t view_plid_ = 0;
  int split_stage_ = 0;
  int race_in_prog_ = 0;
  std::uint16_t num_nodes_ = 0;
  std::uint16_t finish_node_ = 0;
};

}  // namespace tachlyn
