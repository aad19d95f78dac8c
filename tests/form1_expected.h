// The places, fonts and looks of the window Form1's components as the window's design gives them,
// written out here apart from resources/Form1.ui, so that the tests of both windows (Qt and
// Win32) check what each built from it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/components.h"

namespace tachlyn::testing::form1 {

inline constexpr std::string_view kArial = "Arial";
inline constexpr std::string_view kDigits = "Digital Readout ExpUpright";

enum class Sizing { Fixed, Auto };
enum class Align { Left, Right };

// A component's box in client pixels.
struct Box {
  int x;
  int y;
  int width;
  int height;
};

struct LabelLayout {
  int x;  // the left edge; for a right-aligned auto-size label the right edge
  int y;
  int width;  // fixed labels only
  int height;
  Sizing sizing;
  Align align;
  std::string_view family;
  int character_height;
  bool bold;
  bool opaque;
  Colour back = colours::kWindow;
};
inline constexpr auto L = Align::Left;
inline constexpr auto R = Align::Right;
inline constexpr auto kAuto = Sizing::Auto;
inline constexpr auto kFixed = Sizing::Fixed;

// In the order of the Label ids.
inline constexpr std::array<LabelLayout, kLabelNames.size()> kLabelLayouts = {{
    {974, 13, 0, 0, kAuto, L, kArial, 15, true, true},                    // lblFuel
    {1107, 13, 0, 0, kAuto, L, kArial, 15, false, true},                  // Label3
    {1122, 13, 0, 0, kAuto, L, kArial, 15, true, true},                   // lblDurchschnitt
    {952, 55, 185, 18, kFixed, L, kArial, 15, true, true},                // lblDisplay2
    {1265, 82, 0, 0, kAuto, R, kArial, 12, false, true},                  // lblStrecke
    {1265, 66, 0, 0, kAuto, R, kArial, 12, false, true},                  // lblWind
    {1264, 50, 0, 0, kAuto, R, kArial, 12, false, true},                  // lblVersion
    {780, 15, 42, 19, kFixed, R, kArial, 17, true, false},                // lblUhrzeitCounter
    {1209, 34, 0, 0, kAuto, R, kArial, 11, false, false},                 // lblGas
    {1209, 13, 0, 0, kAuto, R, kArial, 11, false, false},                 // lblKupplung
    {1209, 24, 0, 0, kAuto, R, kArial, 11, false, false},                 // lblBremse
    {689, 84, 0, 0, kAuto, R, kArial, 11, false, true},                   // lblTurboDruck
    {721, 27, 22, 14, kFixed, R, kArial, 11, false, true},                // lblKModerMeilen
    {515, 27, 18, 14, kFixed, R, kArial, 11, false, false},               // Label5
    {368, 39, 184, 62, kFixed, L, kDigits, 72, true, false},              // lblDrehZahlFG
    {705, 39, 168, 62, kFixed, L, kDigits, 72, true, false},              // lblSpeedFG
    {604, 36, 44, 48, kFixed, L, kDigits, 56, true, false},               // lblGear
    {559, 35, 36, 17, kFixed, R, kArial, 13, true, true, colours::kRed},  // lblFuelWarning1
    {658, 35, 36, 17, kFixed, R, kArial, 13, true, true, colours::kRed},  // lblFuelWarning2
    {462, 15, 0, 0, kAuto, R, kArial, 17, true, false},                   // lblUhrzeit
    {965, 80, 0, 0, kAuto, L, kArial, 13, true, true},                    // lblLichttaste
    {1056, 13, 0, 0, kAuto, L, kArial, 15, true, true},                   // lblRunden
    {714, 42, 156, 28, kFixed, L, kDigits, 32, true, false},              // lblMachSpeed
    {724, 78, 146, 18, kFixed, R, kDigits, 21, true, false},              // lblMachText
}};

struct PictureLayout {
  Box box;
  bool transparent;
  bool artwork;  // drawn from artwork of its own (the others receive an image-list picture)
};
// In the order of the Picture ids.
inline constexpr std::array<PictureLayout, kPictureNames.size()> kPictureLayouts = {{
    {{0, 0, 1280, 105}, false, true},   // Image4
    {{699, 40, 185, 58}, false, true},  // imgMach
    {{952, 14, 25, 25}, true, false},   // imgFuel
    {{1035, 14, 25, 25}, true, false},  // imgLaps
    {{901, 61, 30, 30}, false, true},   // imgTC
    {{901, 32, 30, 30}, false, true},   // imgLimiter
    {{901, 3, 30, 30}, false, true},    // imgRedLine
    {{492, 2, 50, 21}, false, true},    // imgS1
    {{543, 2, 39, 21}, false, true},    // imgS2
    {{583, 2, 39, 21}, false, true},    // imgS3
    {{623, 2, 39, 21}, false, true},    // imgS4
    {{663, 2, 39, 21}, false, true},    // imgS5
    {{702, 2, 50, 21}, false, true},    // imgS6
    {{376, 11, 25, 25}, false, true},   // imgBlLi
    {{840, 11, 25, 25}, false, true},   // imgBlRe
    {{664, 55, 25, 25}, false, true},   // imgBremse
    {{568, 55, 25, 25}, false, true},   // imgLicht
    {{303, 58, 47, 45}, false, false},  // imgDS
    {{312, 3, 30, 30}, false, true},    // imgRedLine2
}};

// In the order of the Gauge ids.
inline constexpr std::array<Box, kGaugeNames.size()> kGaugeBoxes = {{{952, 35, 209, 14},
                                                                     {1216, 17, 50, 7},
                                                                     {1216, 27, 50, 7},
                                                                     {1216, 38, 50, 7},
                                                                     {568, 88, 73, 7}}};

// Every component in paint order: later ones are painted over earlier ones; the native grid
// and edit box lie over all.
inline constexpr std::array<std::string_view, 50> kPaintOrder = {
    "Image4",
    "imgMach",
    "imgFuel",
    "lblFuel",
    "gFuel",
    "imgLaps",
    "Label3",
    "lblDurchschnitt",
    "lblDisplay2",
    "lblStrecke",
    "lblWind",
    "lblVersion",
    "lblUhrzeitCounter",
    "gKupplung",
    "gBremse",
    "gGas",
    "lblGas",
    "lblKupplung",
    "lblBremse",
    "lblTurboDruck",
    "lblKModerMeilen",
    "Label5",
    "gTurbo",
    "lblDrehZahlFG",
    "lblSpeedFG",
    "lblGear",
    "imgTC",
    "imgLimiter",
    "imgRedLine",
    "imgS1",
    "imgS2",
    "imgS3",
    "imgS4",
    "imgS5",
    "imgS6",
    "imgBlLi",
    "imgBlRe",
    "imgBremse",
    "imgLicht",
    "imgDS",
    "lblFuelWarning1",
    "lblFuelWarning2",
    "lblUhrzeit",
    "imgRedLine2",
    "lblLichttaste",
    "lblRunden",
    "lblMachSpeed",
    "lblMachText",
    "StringGrid1",
    "Edit1",
};

// A gauge's progress clamped to its range, and the filled width (pixels of the inner width, the
// box less its border) in whole percent, truncated.
struct GaugeProgressCase {
  Gauge gauge;
  std::int64_t set;
  int progress;
  int filled;
};
inline constexpr std::array<GaugeProgressCase, 6> kGaugeProgressCases = {{
    {Gauge::gFuel, 0, 1, 0},        // below its minimum 1: empty
    {Gauge::gFuel, 50, 50, 101},    // 49 % of 207 pixels, truncated
    {Gauge::gFuel, 150, 100, 207},  // above the maximum: full
    {Gauge::gGas, 33, 33, 15},      // 33 % of 48 pixels is 15.84
    {Gauge::gGas, -5, 0, 0},        //
    {Gauge::gBremse, std::numeric_limits<std::int64_t>::max(), 100, 48},  // no overflow
}};

}  // namespace tachlyn::testing::form1
