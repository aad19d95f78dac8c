// Track, weather and version: the STA packet's track code becomes the readable TrackText, its
// weather and wind fill lblWind, and its race state (viewed player, result count, race mode) is
// taken for the other race parts; an empty driver table is refilled by requesting every player
// and result. The VER packet fills lblVersion.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/context.h"
#include "link/insim_packets.h"
#include "link/insim_requests.h"
#include "race/race_state.h"

namespace tachlyn {

struct TrackEntry {
  std::string_view code;
  std::string_view name;
};
// Aston's layouts, named alike in both protocols.
inline constexpr std::array<TrackEntry, 7> kAstonLayouts = {{
    {"AS1", "Aston Cadet"},
    {"AS2", "Aston Club"},
    {"AS3", "Aston National"},
    {"AS4", "Aston Historic"},
    {"AS5", "Aston Grand Prix"},
    {"AS6", "Aston Grand Touring"},
    {"AS7", "Aston North"},
}};
inline constexpr TrackEntry kUnknownTrack = {"???", "unknown track"};

// The entries of the tables, one after the other.
template <std::size_t... Sizes>
constexpr std::array<TrackEntry, (Sizes + ...)> JoinedTracks(
    const std::array<TrackEntry, Sizes>&... parts) {
  std::array<TrackEntry, (Sizes + ...)> joined{};
  std::size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), joined.begin() + static_cast<std::ptrdiff_t>(at)),
    at += Sizes),
   ...);
  return joined;
}

// The old protocol's tracks before Aston's, as its table has them.
inline constexpr std::array<TrackEntry, 22> kOldTracksBeforeAston = {{
    {"KY1", "Kyoto Oval"},
    {"KY2", "Kyoto Natinal"},
    {"KY3", "Kyoto Grand Prix Long"},
    {"BL1", "Blackwood GP Track"},
    {"BL2", "Blackwood Rallycross"},
    {"BL3", "Blackwood Car Park"},
    {"SO1", "South City Classic"},
    {"SO2", "South City Sprint 1"},
    {"SO3", "South City Sprint 2"},
    {"SO4", "South City Long"},
    {"SO5", "South City Town"},
    {"FE1", "Fern Bay Club"},
    {"FE2", "Fern Bay Green"},
    {"FE3", "Fern Bay Gold"},
    {"FE4", "Fern Bay Black"},
    {"FE5", "Fern Bay Rallycross"},
    {"FE6", "Fern Bay RallyX"},
    {"AU1", "Autocross"},
    {"AU2", "Skid Pad"},
    {"AU3", "Drag Strip"},
    {"AU4", "Eight Lane Drag"},
    {"WE1", "Westhill"},
}};
// The known tracks of the old protocol; the last entry stands for any other code.
inline constexpr std::array<TrackEntry, 30> kTracks =
    JoinedTracks(kOldTracksBeforeAston, kAstonLayouts, std::array{kUnknownTrack});

// Today's tracks before Aston's, and after them.
inline constexpr std::array<TrackEntry, 28> kTodaysTracksBeforeAston = {{
    {"BL1", "Blackwood GP Track"},
    {"BL2", "Blackwood Historic"},
    {"BL3", "Blackwood Rallycross"},
    {"BL4", "Blackwood Car Park"},
    {"SO1", "South City Classic"},
    {"SO2", "South City Sprint 1"},
    {"SO3", "South City Sprint 2"},
    {"SO4", "South City Long"},
    {"SO5", "South City Town Course"},
    {"SO6", "South City Chicane Route"},
    {"FE1", "Fern Bay Club"},
    {"FE2", "Fern Bay Green"},
    {"FE3", "Fern Bay Gold"},
    {"FE4", "Fern Bay Black"},
    {"FE5", "Fern Bay Rallycross"},
    {"FE6", "Fern Bay Rallycross Green"},
    {"AU1", "Autocross"},
    {"AU2", "Skid Pad"},
    {"AU3", "Drag Strip"},
    {"AU4", "Eight Lane Drag"},
    {"KY1", "Kyoto Oval"},
    {"KY2", "Kyoto National"},
    {"KY3", "Kyoto GP Long"},
    {"WE1", "Westhill National"},
    {"WE2", "Westhill International"},
    {"WE3", "Westhill Car Park"},
    {"WE4", "Westhill Karting"},
    {"WE5", "Westhill Karting National"},
}};
inline constexpr std::array<TrackEntry, 13> kTodaysTracksAfterAston = {{
    {"RO1", "Rockingham ISSC"},
    {"RO2", "Rockingham National"},
    {"RO3", "Rockingham Oval"},
    {"RO4", "Rockingham ISSC Long"},
    {"RO5", "Rockingham Lake"},
    {"RO6", "Rockingham Handling"},
    {"RO7", "Rockingham International"},
    {"RO8", "Rockingham Historic"},
    {"RO9", "Rockingham Historic Short"},
    {"RO10", "Rockingham International Long"},
    {"RO11", "Rockingham Sportscar"},
    {"LA1", "Layout Square Long Grid"},
    {"LA2", "Layout Square Wide Grid"},
}};
// The built-in tracks and layouts of today's simulator, by the code without its layout suffix;
// the last entry stands for any other code. Today's codes are whole: BL2 is Blackwood Historic
// (the old protocol's Rallycross), RO1 is not RO10.
inline constexpr std::array<TrackEntry, 49> kTodaysTracks = JoinedTracks(
    kTodaysTracksBeforeAston, kAstonLayouts, kTodaysTracksAfterAston, std::array{kUnknownTrack});

struct WeatherFamily {
  std::string_view key;  // the first two characters of the track codes of the family
  std::array<std::string_view, 6> texts;  // Weather 0, 1, 2 in English, then in German
};
// The weather texts of each track family; the last family stands for any other code.
inline constexpr std::array<WeatherFamily, 8> kWeatherFamilies = {{
    {"SO",
     {"bright clear", "overcast", "sunset cloudy", "Tag klar", "bedeckt", "Dämmerung bedeckt"}},
    {"BL", {"bright clear", "cloudy", "evening", "Tag klar", "Abend bewölkt", "abends"}},
    {"FE", {"day", "evening", "dusk overcast", "Tag", "abends", "Dämmerung bewölkt"}},
    {"AU", {"overcast", "bright", "evening", "bedeckt", "klar", "abends"}},
    {"KY", {"bright clear", "noon cloudy", "cloudy", "Tag klar", "Mittag bedeckt", "bewölkt"}},
    {"WE", {"clear", "cloudy", "evening", "klar", "bewölkt", "abends"}},
    {"AS", {"bright clear", "cloudy", " ", "Tag klar", "bewölkt", " "}},
    {"??",
     {"no weather?", "no weather?", "no weather?", "kein Wetter", "kein Wetter", "kein Wetter"}},
}};

// Wind 0, 1, 2 in English, then in German.
inline constexpr std::array<std::string_view, 6> kWindTexts = {
    "no wind", "weak wind", "strong wind", "kein Wind", "wenig Wind", "starker Wind"};

// The track table's entry for a track code (the last entry when none matches).
const TrackEntry& TrackOf(std::string_view code);
// How today's layout suffix runs a track: R reversed, X open (no route), Y open and reversed.
enum class LayoutRun : std::uint8_t { Forward, Reversed, Open, OpenReversed };
struct TodaysLayout {
  const TrackEntry& track;
  LayoutRun run;
};
// Today's track table's entry for a track code and the run its suffix asks for (the last entry
// when the code without its suffix matches none).
TodaysLayout TodaysLayoutOf(std::string_view code);
// The words after a track's name for a run: empty, " reverse", " open", " open reverse".
std::string_view RunText(LayoutRun run);
// The weather family of a track code (the last family when none matches).
const WeatherFamily& WeatherFamilyOf(std::string_view code);
// Weather and wind texts in a language (1 English, 2 German); a value above 2 gives the
// fallback weather text of the language and an empty wind text.
std::string_view WeatherText(std::string_view code, int weather, int language);
std::string_view WindText(int wind, int language);

class TrackInfo {
 public:
  TrackInfo(Context& context, InsimRequests& connection, RaceState& race)
      : context_(context), connection_(connection), race_(race) {}

  void STA(const StaPacket& packet);
  void VER(const VerPacket& packet);
  // The track, weather and wind of a state, in either protocol.
  void ShowTrackAndWeather(std::string_view code, int weather, int wind);
  // lblVersion: "LFS ", the product, one space and the version.
  void ShowVersion(std::string_view product, std::string_view version);

 private:
  void ShowTrack(std::string_view code);
  void RequestPlayersAndResults(const StaPacket& packet);

  Context& context_;
  InsimRequests& connection_;
  RaceState& race_;
};

}  // namespace tachlyn
