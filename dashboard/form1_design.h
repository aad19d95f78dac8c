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

inline constexpr std::array<int, kTimerNames.size()> kTimerIntervals = {15000, 1000, 4000,
                                                                        1000,  1000, 500};

inline constexpr std::string_view kEditText = "4";
inline constexpr int kEditMaxLength = 5;

}  // namespace tachlyn::design
