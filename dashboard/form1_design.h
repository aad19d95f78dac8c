// The design-time state of the window Form1: what each component shows before the program
// touches it. The Qt window's .ui file holds the same values; the recording view starts from
// this table.
#pragma once

#include <array>
#include <string_view>

#include "core/components.h"

namespace tachlyn::design {

struct LabelDesign {
  std::string_view caption;
  bool visible;
  Colour font_colour;
};
inline constexpr std::array<LabelDesign, kLabelNames.size()> kLabels = {{
    {"", true, colours::kNavy},                           // lblFuel
    {"\xC3\x98", true, colours::kNavy},                   // Label3 "Ø"
    {"", true, colours::kNavy},                           // lblDurchschnitt
    {"", true, colours::kNavy},                           // lblDisplay2
    {"car + track configuration", true, colours::kNavy},  // lblStrecke
    {"wind + weather", true, colours::kNavy},             // lblWind
    {"LFS version", true, colours::kNavy},                // lblVersion
    {"00:00", true, colours::kCounterRed},                // lblUhrzeitCounter
    {"0", true, colours::kNavy},                          // lblGas
    {"0", true, colours::kNavy},                          // lblKupplung
    {"0", true, colours::kNavy},                          // lblBremse
    {"0,00 bar", false, colours::kNavy},                  // lblTurboDruck
    {"km/h", true, colours::kNavy},                       // lblKModerMeilen
    {"rpm", true, colours::kNavy},                        // Label5
    {"00.0", true, colours::kNavy},                       // lblDrehZahlFG
    {"000", true, colours::kNavy},                        // lblSpeedFG
    {"0", true, colours::kNavy},                          // lblGear
    {" Fuel ", false, colours::kYellow},                  // lblFuelWarning1
    {" Fuel ", false, colours::kYellow},                  // lblFuelWarning2
    {"00:00", true, colours::kClockGreen},                // lblUhrzeit
    {"=", true, colours::kNavy},                          // lblLichttaste
    {"", true, colours::kNavy},                           // lblRunden
    {"000000", false, colours::kNavy},                    // lblMachSpeed
    {"Mach: 00.0", false, colours::kNavy},                // lblMachText
}};

// Pictures that are visible at start; every other picture is hidden.
inline constexpr std::array<Picture, 4> kVisiblePictures = {Picture::Image4, Picture::imgFuel,
                                                            Picture::imgLaps, Picture::imgDS};

struct GaugeDesign {
  Colour fore_colour;
  int minimum;
  int maximum;
  bool visible;
};
inline constexpr std::array<GaugeDesign, kGaugeNames.size()> kGauges = {{
    {colours::kNavy, 1, 100, true},    // gFuel
    {colours::kOlive, 0, 100, true},   // gKupplung
    {colours::kMaroon, 0, 100, true},  // gBremse
    {colours::kGreen, 0, 100, true},   // gGas
    {colours::kNavy, 0, 100, false},   // gTurbo
}};

inline constexpr std::array<int, kTimerNames.size()> kTimerIntervals = {15000, 1000, 4000, 1000,
                                                                        1000,  500,  500};

inline constexpr std::string_view kEditText = "4";
inline constexpr int kEditMaxLength = 5;

// The pictures of the image lists, each named by the stem of its artwork file in resources/art.
struct ImageListDesign {
  int width;
  int height;
  std::array<std::string_view, 2> artwork;
};
inline constexpr std::array<ImageListDesign, kImageListNames.size()> kImageLists = {{
    {16, 16, {"fuel-pump", "laps"}},                    // ImageList1
    {47, 45, {"light-switch-on", "light-switch-off"}},  // ImageList2: lights on, lights off
}};

// The 16 x 16 picture of the submenu SpracheLanguage1.
inline constexpr std::string_view kLanguageMenuArtwork = "language-flags";

// The seven-segment face of the big digits: the design names "Digital Readout ExpUpright", the
// window draws DSEG7 Classic Bold (resources/fonts). Its digits fill the whole em, so its size is
// this share of the design's character height; its blank is narrower than a digit, so a blank
// is drawn as the unlit digit '!' to keep the digits in their places.
inline constexpr std::string_view kSevenSegmentFamily = "Digital Readout ExpUpright";
inline constexpr std::string_view kSevenSegmentFace = "DSEG7 Classic";
inline constexpr int kSevenSegmentPercent = 83;
inline constexpr char kUnlitDigit = '!';

}  // namespace tachlyn::design
