/*
 * Turns the simulator's track, weather, wind and version values into display text, and passes the
 * race state of a state packet on to the shared RaceState. The lookups are free functions over
 * constant tables whose last entry is the fallback, so an unknown code still gives a text. A state
 * packet updates the track and weather texts first, in or out of a session; only then does the
 * session decide whether race state is taken over or the driver table cleared. The connection's
 * protocol picks the track table, while the weather and wind tables serve both.
 */
#include "race/track_info.h"

#include <algorithm>

#include "core/cp1252.h"
#include "core/fixed_text.h"

namespace tachlyn {
namespace {

// True when `key` contains `part`; an empty part matches nothing.
bool Contains(std::string_view key, std::string_view part) {
  return !part.empty() && key.find(part) != std::string_view::npos;
}

// The text tables hold three English entries and then three German ones, so any language other
// than 2 reads English.
std::size_t LanguageOffset(int language) { return language == 2 ? 3 : 0; }

}  // namespace

const TrackEntry& TrackOf(std::string_view code) {
  // Cutting to three characters drops a layout suffix: BL2R is looked up as BL2. A shorter code
  // takes the first entry containing it, so BL gives BL1.
  const std::string_view part = code.substr(0, 3);
  for (const TrackEntry& entry : kTracks) {
    if (Contains(entry.code, part)) return entry;
  }
  return kTracks.back();
}

TodaysLayout TodaysLayoutOf(std::string_view code) {
  constexpr std::string_view kSuffixes = "RXY";
  constexpr std::array<LayoutRun, 3> kRuns = {LayoutRun::Reversed, LayoutRun::Open,
                                              LayoutRun::OpenReversed};
  LayoutRun run = LayoutRun::Forward;
  // The suffix follows the layout's number: KY is no reversed track.
  const bool numbered =
      code.size() >= 2 && code[code.size() - 2] >= '0' && code[code.size() - 2] <= '9';
  // BL1X has a digit before its last letter, so X selects Open and BL1 is left to look up. RO10
  // passes the digit test too, but 0 is no suffix and the code stays whole. The length test behind
  // numbered also keeps back() off an empty code.
  if (const std::size_t suffix = numbered ? kSuffixes.find(code.back()) : std::string_view::npos;
      suffix != std::string_view::npos) {
    run = kRuns[suffix];
    code.remove_suffix(1);
  }
  // The search stops before the last entry, so a miss yields the iterator of the unknown track,
  // which can be dereferenced like a match.
  const auto found = std::find_if(kTodaysTracks.begin(), kTodaysTracks.end() - 1,
                                  [code](const TrackEntry& entry) { return entry.code == code; });
  return {*found, run};
}

std::string_view RunText(LayoutRun run) {
  constexpr std::array<std::string_view, 4> kTexts = {"", " reverse", " open", " open reverse"};
  return kTexts[static_cast<std::size_t>(run)];
}

const WeatherFamily& WeatherFamilyOf(std::string_view code) {
  const std::string_view part = code.substr(0, 2);
  for (const WeatherFamily& family : kWeatherFamilies) {
    if (Contains(family.key, part)) return family;
  }
  return kWeatherFamilies.back();
}

std::string_view WeatherText(std::string_view code, int weather, int language) {
  // For KY1 with weather 1 in German the index is 3 + 1, "Mittag bedeckt".
  const WeatherFamily& family = weather <= 2 ? WeatherFamilyOf(code) : kWeatherFamilies.back();
  return family
      .texts[LanguageOffset(language) + static_cast<std::size_t>(weather <= 2 ? weather : 0)];
}

std::string_view WindText(int wind, int language) {
  if (wind > 2) return {};
  return kWindTexts[LanguageOffset(language) + static_cast<std::size_t>(wind)];
}

void TrackInfo::STA(const StaPacket& packet) {
  ShowTrackAndWeather(packet.Track.Text(), packet.Weather, packet.Wind);
  if (packet.InSession()) {
    race_.results.ResultCount = packet.ResultTotal;
    // The request goes out again with each in-session state packet for as long as the driver table
    // is empty.
    if (race_.drivers.PlayerCount == 0) RequestPlayersAndResults(packet);
    race_.RaceMode = packet.RaceMode;
    race_.ViewedPlayer = packet.ViewedPlayer;
  } else {
    race_.drivers.ClearDriverTable();
  }
}

void TrackInfo::ShowTrack(std::string_view code) {
  FixedText<96> text;
  if (connection_.Protocol() == WireProtocol::Today) {
    const TodaysLayout layout = TodaysLayoutOf(code);
    text.Append(layout.track.name).Append(RunText(layout.run)).Append(" (");
  } else {
    text.Append(TrackOf(code).name);
    // The emptiness test must come first, because back() needs at least one character.
    text.Append(!code.empty() && code.back() == 'R' ? " reverse (" : " (");
  }
  AppendCp1252(text, code);
  text.Append(')');
  context_.state.TrackText.assign(text.view());
}

void TrackInfo::ShowTrackAndWeather(std::string_view code, int weather, int wind) {
  ShowTrack(code);
  const int language = context_.language();
  FixedText<96> text(WeatherText(code, weather, language));
  text.Append(", ").Append(WindText(wind, language));
  context_.view().SetCaption(Label::lblWind, text);
}

// Only as many as the tables can hold: an answer for a player number or result row beyond them
// would change nothing, so a state packet claiming hundreds asks for no more than 32 and 64.
void TrackInfo::RequestPlayersAndResults(const StaPacket& packet) {
  const auto players =
      std::min<std::uint32_t>(packet.PlayerTotal, static_cast<std::uint32_t>(race_.drivers.Slots));
  const auto results =
      std::min<std::uint32_t>(packet.ResultTotal, static_cast<std::uint32_t>(race_.results.Rows));
  connection_.RequestPlayersAndResults(players, results);
}

void TrackInfo::VER(const VerPacket& packet) {
  ShowVersion(packet.Product.Text(), packet.Version.Text());
}

void TrackInfo::ShowVersion(std::string_view product, std::string_view version) {
  FixedText<96> text("LFS ");
  AppendCp1252(text, product);
  text.Append(' ');
  AppendCp1252(text, version);
  context_.view().SetCaption(Label::lblVersion, text);
}

}  // namespace tachlyn
