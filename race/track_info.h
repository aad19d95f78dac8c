// Track, weather and version: the STA packet's track code becomes the readable TrackText, its
// weather and wind fill lblWind, and its race state (viewed player, result count, race mode) is
// taken for the other race parts; an empty driver table is refilled by requesting every player
// and result. The VER packet fills lblVersion.
#pragma once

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
// The known tracks; the last entry stands for any other code.
inline constexpr std::array<TrackEntry, 30> kTracks = {{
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
    {"AS1", "Aston Cadet"},
    {"AS2", "Aston Club"},
    {"AS3", "Aston National"},
    {"AS4", "Aston Historic"},
    {"AS5", "Aston Grand Prix"},
    {"AS6", "Aston Grand Touring"},
    {"AS7", "Aston North"},
    {"???", "unknown track"},
}};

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
