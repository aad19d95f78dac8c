#include "race/race_info.h"

#include <algorithm>
#include <chrono>
#include <variant>

#include "race/standings.h"
#include "race/timing.h"

namespace tachlyn {
namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Written out for compilers without C++20's deduction for aggregates (clang before 17).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The engineer's clock: when a packet came, in ms.
std::int64_t NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

void RaceInfo::StartUp() {
  race_.drivers.ClearDriverTable();
  SetUpStandingsGrid(context_.view());
}

void RaceInfo::Consume(const OldRacePacket& packet) {
  std::visit(Overloaded{
                 [this](const NlpPacket& p) { NLP(p); },
                 [this](const VerPacket& p) { track_info_.VER(p); },
                 [this](const StaPacket& p) { track_info_.STA(p); },
                 [this](const RstPacket&) { RST(); },
                 [this](const CnlPacket& p) { race_.drivers.CNL(p); },
                 [this](const NplPacket& p) { NPL(p); },
                 [this](const PlpPacket& p) { race_.drivers.PLP(p); },
                 [this](const PllPacket& p) { race_.drivers.PLL(p); },
                 [this](const LapPacket& p) { LAP(race_, p); },
                 [this](const SplitPacket& p) { SP(race_, p); },
                 [this](const ResPacket& p) { RES(race_.results, race_.drivers, p); },
             },
             packet);
}

// IS_PLP changes nothing: the player keeps its PLID and the times the simulator gave. Every
// IS_NLP ends with a redraw, as in the old protocol.
void RaceInfo::Consume(const today::RacePacket& packet) {
  std::visit(Overloaded{
                 [this](const today::Ver& p) {
                   track_info_.ShowVersion(p.Product.Text(), p.Version.Text());
                 },
                 [this](const today::Sta& p) { TodaySta(p); },
                 [this](const today::Rst& p) {
                   today_.Rst(p);
                   engineer_.Rst(p);
                   if (!p.Requested) connection_.RequestState();
                 },
                 [this](const today::Ncn& p) { today_.Ncn(p); },
                 [this](const today::Cnl& p) { today_.Cnl(p); },
                 [this](const today::Cpr& p) { today_.Cpr(p); },
                 [this](const today::Npl& p) { Report(today_.Npl(p)); },
                 [this](const today::Plp& p) { engineer_.CutLap(p.Plid); },
                 [this](const today::Pll& p) {
                   today_.Pll(p);
                   engineer_.Pll(p.Plid);
                 },
                 [this](const today::Lap& p) {
                   today_.Lap(p);
                   engineer_.Lap(p, NowMs());
                 },
                 [this](const today::Spx& p) {
                   today_.Spx(p);
                   engineer_.Spx(p);
                 },
                 [this](const today::Toc& p) { today_.Toc(p); },
                 [this](const today::Nlp& p) {
                   today_.Nlp(p);
                   engineer_.Nlp(p);
                   RedrawStandings(context_.view(), today_);
                 },
                 [this](const today::Mci& p) { engineer_.Mci(p, NowMs()); },
                 [this](const today::Pla& p) { engineer_.Pla(p); },
                 [this](const today::Crs& p) { engineer_.CutLap(p.Plid); },
                 [this](const today::Res& p) { today_.Res(p); },
                 [this](const today::Clr&) { today_.ClearPlayers(); },
             },
             packet);
}

// With no player known the state asks for every player and result, as many as the race holds.
void RaceInfo::TodaySta(const today::Sta& packet) {
  track_info_.ShowTrackAndWeather(packet.Track.Text(), packet.Weather, packet.Wind);
  today_.Sta(packet);
  engineer_.View(packet.ViewPlid);
  if (packet.InGame && today_.PlayerCount() == 0) {
    connection_.RequestPlayersAndResults(
        std::min<std::uint32_t>(packet.NumP, TodayRace::kMostPlayers),
        std::min<std::uint32_t>(packet.NumFinished, ResultList::kTodayRows));
  }
}

// With every slot taken the driver is left out and the program goes on.
void RaceInfo::NPL(const NplPacket& packet) { Report(race_.drivers.NPL(packet)); }

void RaceInfo::Report(const Status& status) {
  if (!status.ok()) context_.ports.dialogs.ReportError(status.error());
}

// Every NLP packet ends with a redraw of the standings, the only time they are redrawn.
void RaceInfo::NLP(const NlpPacket& packet) {
  tachlyn::NLP(race_.drivers, packet);
  RedrawStandings(context_.view(), race_);
}

void RaceInfo::RST() {
  ClearRace();
  connection_.RequestState();
}

void RaceInfo::ForgetRace() {
  ClearRace();
  today_.Forget();
  engineer_.Clear();
  if (connection_.Protocol() == WireProtocol::Today) {
    RedrawStandings(context_.view(), today_);
  } else {
    RedrawStandings(context_.view(), race_);
  }
}

void RaceInfo::ClearRace() {
  race_.drivers.ClearDriverTable();
  ClearResults(race_.results);
  race_.SplitStage = 0;
}

}  // namespace tachlyn
