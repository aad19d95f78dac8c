#include "race/today_race.h"

#include <algorithm>

#include "race/timing.h"

namespace tachlyn {
namespace {

// A time in milliseconds as the race records keep it: minutes (at most 255), seconds, hundredths.
PackedTime PackedTimeOf(std::uint32_t milliseconds) {
  constexpr std::uint32_t kMostMinutes = 255;
  return {static_cast<std::uint8_t>(std::min(milliseconds / 60000, kMostMinutes)),
          static_cast<std::uint8_t>(milliseconds / 1000 % 60),
          static_cast<std::uint8_t>(milliseconds / 10 % 100), 0};
}

std::int32_t HundredthsOf(std::uint32_t milliseconds) {
  return static_cast<std::int32_t>(milliseconds / 10);
}

// No line passed, no time, no lap: as a player who has just joined.
void ClearRun(TodayPlayer& player) {
  DriverRecord& d = player.Driver;
  d.LastSp1 = d.LastSp2 = d.LastSp3 = d.LastLap = NoTime;
  d.BestSp1 = d.BestSp2 = d.BestSp3 = d.BestLap = NoTime;
  d.ElapsedSp1 = d.ElapsedSp2 = d.ElapsedSp3 = d.ElapsedLap = TodayRace::kNotPassed;
  d.StageCode = TodayRace::kNotPassed;
  d.Lap = 0;
  d.Node = 0;
  d.TotalTime = 0;
  player.LapsDone = 0;
  player.Position = 0;
}

bool IsAi(const TodayPlayer& player) { return (player.PType & today::npl::kPTypeAi) != 0; }

}  // namespace

const TodayPlayer* TodayRace::Player(std::uint8_t plid) const {
  const TodayPlayer& player = players_[plid];
  return player.InRace ? &player : nullptr;
}

TodayPlayer* TodayRace::LivePlayer(std::uint8_t plid) {
  TodayPlayer& player = players_[plid];
  return player.InRace ? &player : nullptr;
}

void TodayRace::Leave(TodayPlayer& player) {
  if (!player.InRace) return;
  player.InRace = false;
  --player_count_;
}

// A PLID already in the race is a player leaving the pits: it keeps its times.
Status TodayRace::Npl(const today::Npl& packet) {
  if (packet.Plid == 0) return Status::Ok();  // names no player
  TodayPlayer& player = players_[packet.Plid];
  if (!player.InRace) {
    if (player_count_ >= kMostPlayers) return Status::Failed(std::string(kNoFreeSlotError));
    player = TodayPlayer{};
    ClearRun(player);
    player.InRace = true;
    player.Joined = joins_++;
    player.Driver.PlayerId = packet.Plid;
    ++player_count_;
  }
  player.Ucid = packet.Ucid;
  player.PType = packet.PType;
  player.PName = packet.PName;
  player.Driver.UserName = connections_[packet.Ucid].UName;
  player.Driver.CleanName = StripColourCodes(packet.PName);
  return Status::Ok();
}

void TodayRace::Ncn(const today::Ncn& packet) { connections_[packet.Ucid] = packet; }

// The players of a connection leave with it: all of its AI drivers too.
void TodayRace::Cnl(const today::Cnl& packet) {
  for (TodayPlayer& player : players_) {
    if (player.InRace && player.Ucid == packet.Ucid) Leave(player);
  }
  connections_[packet.Ucid] = {};
}

// The connection's own player takes the new name; its AI drivers keep theirs.
void TodayRace::Cpr(const today::Cpr& packet) {
  connections_[packet.Ucid].PName = packet.PName;
  for (TodayPlayer& player : players_) {
    if (!player.InRace || player.Ucid != packet.Ucid || IsAi(player)) continue;
    player.PName = packet.PName;
    player.Driver.CleanName = StripColourCodes(packet.PName);
  }
}

// The car stays in the race with its times; it is driven from the new connection, under the
// name of the driver there when that connection is known.
void TodayRace::Toc(const today::Toc& packet) {
  TodayPlayer* player = LivePlayer(packet.Plid);
  if (player == nullptr) return;
  player->Ucid = packet.NewUcid;
  const today::Ncn& driver = connections_[packet.NewUcid];
  player->Driver.UserName = driver.UName;
  if (driver.PName[0] != 0) {
    player->PName = driver.PName;
    player->Driver.CleanName = StripColourCodes(driver.PName);
  }
}

void TodayRace::Pll(const today::Pll& packet) { Leave(players_[packet.Plid]); }

void TodayRace::Lap(const today::Lap& packet) {
  if (TodayPlayer* player = LivePlayer(packet.Plid)) {
    DriverRecord& d = player->Driver;
    player->LapsDone = packet.LapsDone;
    d.LastLap = PackedTimeOf(packet.LTime);
    d.BestLap = MinTime(d.LastLap, d.BestLap);
    d.StageCode = packet.LapsDone * 4 + 3;
    d.ElapsedLap = HundredthsOf(packet.ETime);
  }
  if (packet.Plid == view_plid_) split_stage_ = 0;
}

// The split lies in the lap after the laps done, or in the current lap of the last IS_NLP when
// no lap has been completed since the program joined.
void TodayRace::Spx(const today::Spx& packet) {
  const int split = std::clamp<int>(packet.Split, 1, 3);
  if (TodayPlayer* player = LivePlayer(packet.Plid)) {
    DriverRecord& d = player->Driver;
    const SplitFields& f = kSplitFields[static_cast<std::size_t>(split - 1)];
    d.*f.last = PackedTimeOf(packet.STime);
    d.*f.best = MinTime(d.*f.last, d.*f.best);
    d.*f.elapsed = HundredthsOf(packet.ETime);
    const int lap = std::max<int>(player->LapsDone + 1, d.Lap);
    d.StageCode = lap * 4 + (split - 1);
  }
  if (packet.Plid == view_plid_) split_stage_ = split;
}

void TodayRace::Nlp(const today::Nlp& packet) {
  for (const today::NodeLap& entry : packet.Entries()) {
    TodayPlayer* player = LivePlayer(entry.Plid);
    if (player == nullptr) continue;
    const int node = entry.Node;
    player->Driver.Node =
        static_cast<std::uint16_t>(node < finish_node_ ? node + num_nodes_ : node);
    player->Driver.Lap = entry.Lap;
    player->Position = entry.Position;
  }
}

// The result time is a race's total time and a qualifying session's best lap (today's TTime is
// the session time in qualifying). The split times are those of the player's last lap.
void TodayRace::Res(const today::Res& packet) {
  constexpr int kQualifying = today::sta::kQualifying;
  ResultRow row;
  row.Filled = true;
  row.UserName = packet.UName;
  row.CleanName = StripColourCodes(packet.PName);
  row.PlayerId = packet.Plid;
  row.Laps = packet.LapsDone;
  row.ResultTime = PackedTimeOf(race_in_prog_ == kQualifying ? packet.BTime : packet.TTime);
  if (const TodayPlayer* player = Player(packet.Plid)) {
    row.ResultSp1 = player->Driver.LastSp1;
    row.ResultSp2 = player->Driver.LastSp2;
    row.ResultSp3 = player->Driver.LastSp3;
  }
  PlaceResult(results_, packet.ResultNum, row);
}

void TodayRace::Sta(const today::Sta& packet) {
  if (!packet.InGame) {
    ClearPlayers();
    return;
  }
  results_.ResultCount = packet.NumFinished;
  race_in_prog_ = packet.RaceInProg;
  view_plid_ = packet.ViewPlid;
}

// The answer to a request only tells the nodes; a restart also clears the times.
void TodayRace::Rst(const today::Rst& packet) {
  num_nodes_ = packet.NumNodes;
  finish_node_ = packet.Finish;
  if (!packet.Requested) ClearTimes();
}

void TodayRace::ClearPlayers() {
  for (TodayPlayer& player : players_)
    player.InRace = false;
  player_count_ = 0;
}

void TodayRace::ClearTimes() {
  for (TodayPlayer& player : players_)
    ClearRun(player);
  ClearResults(results_);
  split_stage_ = 0;
}

}  // namespace tachlyn
