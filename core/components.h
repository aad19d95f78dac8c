// The named components of the dashboard window Form1, each kind as its own enum so that a
// caption can only be given to a label and a progress only to a gauge. The enumerators carry the
// component names of the window; Name() gives the same text, which is also the Qt object name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tachlyn {

// Colour word 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

namespace colours {
inline constexpr Colour kWindow = 15513994;  // 0xECB98A, light blue
inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kSkyBlue = 0xF0CAA6;
inline constexpr Colour kOlive = 0x008080;
inline constexpr Colour kMaroon = 0x000080;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kClockGreen = 35328;  // 0x008A00
inline constexpr Colour kCounterRed = 155;    // 0x00009B
// The unlit segments of the background's digits, RGB 120, 165, 216.
inline constexpr Colour kUnlitDigits = 0xD8A578;
}  // namespace colours

// Labels, in paint order.
enum class Label : std::uint8_t {
  lblFuel,
  Label3,
  lblDurchschnitt,
  lblDisplay2,
  lblStrecke,
  lblWind,
  lblVersion,
  lblUhrzeitCounter,
  lblGas,
  lblKupplung,
  lblBremse,
  lblTurboDruck,
  lblKModerMeilen,
  Label5,
  lblDrehZahlFG,
  lblSpeedFG,
  lblGear,
  lblFuelWarning1,
  lblFuelWarning2,
  lblUhrzeit,
  lblLichttaste,
  lblRunden,
  lblMachSpeed,
  lblMachText,
};
inline constexpr std::array<std::string_view, 24> kLabelNames = {
    "lblFuel",       "Label3",        "lblDurchschnitt",   "lblDisplay2",     "lblStrecke",
    "lblWind",       "lblVersion",    "lblUhrzeitCounter", "lblGas",          "lblKupplung",
    "lblBremse",     "lblTurboDruck", "lblKModerMeilen",   "Label5",          "lblDrehZahlFG",
    "lblSpeedFG",    "lblGear",       "lblFuelWarning1",   "lblFuelWarning2", "lblUhrzeit",
    "lblLichttaste", "lblRunden",     "lblMachSpeed",      "lblMachText",
};

// Pictures, in paint order.
enum class Picture : std::uint8_t {
  Image4,
  imgMach,
  imgFuel,
  imgLaps,
  imgTC,
  imgLimiter,
  imgRedLine,
  imgS1,
  imgS2,
  imgS3,
  imgS4,
  imgS5,
  imgS6,
  imgBlLi,
  imgBlRe,
  imgBremse,
  imgLicht,
  imgDS,
  imgRedLine2,
};
inline constexpr std::array<std::string_view, 19> kPictureNames = {
    "Image4",  "imgMach",   "imgFuel",  "imgLaps", "imgTC",       "imgLimiter", "imgRedLine",
    "imgS1",   "imgS2",     "imgS3",    "imgS4",   "imgS5",       "imgS6",      "imgBlLi",
    "imgBlRe", "imgBremse", "imgLicht", "imgDS",   "imgRedLine2",
};

enum class Gauge : std::uint8_t { gFuel, gKupplung, gBremse, gGas, gTurbo };
inline constexpr std::array<std::string_view, 5> kGaugeNames = {"gFuel", "gKupplung", "gBremse",
                                                                "gGas", "gTurbo"};

enum class Timer : std::uint8_t {
  tmInsim,
  tmUhrzeit,
  tmAusschalten,
  tmDauerlicht,
  tmGaugeWatch,
  tmProtokoll,
  tmFenster
};
inline constexpr std::array<std::string_view, 7> kTimerNames = {
    "tmInsim",      "tmUhrzeit",   "tmAusschalten", "tmDauerlicht",
    "tmGaugeWatch", "tmProtokoll", "tmFenster"};

enum class ImageList : std::uint8_t { ImageList1, ImageList2 };
inline constexpr std::array<std::string_view, 2> kImageListNames = {"ImageList1", "ImageList2"};

// Items of the popup menu PopupMenu1, in display order (submenu entries follow their submenu).
enum class MenuItem : std::uint8_t {
  StartconnectiontoLFS1,
  Rearangedisplay1,
  Secondscreen1,
  Size1,
  SizeAuto1,
  Size100percent1,
  Size125percent1,
  Size150percent1,
  Size200percent1,
  N2,
  LEDline1,
  logarithmically1,
  linear1,
  linear21,
  N1,
  SpracheLanguage1,
  English1,
  German1,
  N3,
  Startsettings1,
  StartLFSatTachlynstart1,
  StartonlyTachlyn1,
  N5,
  Preventscreensaver1,
  Quitsettings1,
  erminatebothLFSandTachlyn1,
  erminateonlyTachlyn1,
  N4,
  Quit1,
};
inline constexpr std::array<std::string_view, 29> kMenuItemNames = {
    "StartconnectiontoLFS1",
    "Rearangedisplay1",
    "Secondscreen1",
    "Size1",
    "SizeAuto1",
    "Size100percent1",
    "Size125percent1",
    "Size150percent1",
    "Size200percent1",
    "N2",
    "LEDline1",
    "logarithmically1",
    "linear1",
    "linear21",
    "N1",
    "SpracheLanguage1",
    "English1",
    "German1",
    "N3",
    "Startsettings1",
    "StartLFSatTachlynstart1",
    "StartonlyTachlyn1",
    "N5",
    "Preventscreensaver1",
    "Quitsettings1",
    "erminatebothLFSandTachlyn1",
    "erminateonlyTachlyn1",
    "N4",
    "Quit1",
};

// What kind of entry a menu item is and, for submenu entries, the submenu that holds it.
enum class MenuKind : std::uint8_t { Command, Submenu, Separator, Radio, Check };
struct MenuEntry {
  MenuItem item;
  MenuKind kind;
  int group;   // radio group number, 0 for none
  int parent;  // index of the submenu item, -1 for the top level
};
inline constexpr std::array<MenuEntry, 29> kMenuStructure = {{
    {MenuItem::StartconnectiontoLFS1, MenuKind::Command, 0, -1},
    {MenuItem::Rearangedisplay1, MenuKind::Command, 0, -1},
    {MenuItem::Secondscreen1, MenuKind::Check, 0, -1},
    {MenuItem::Size1, MenuKind::Submenu, 0, -1},
    {MenuItem::SizeAuto1, MenuKind::Radio, 5, 3},
    {MenuItem::Size100percent1, MenuKind::Radio, 5, 3},
    {MenuItem::Size125percent1, MenuKind::Radio, 5, 3},
    {MenuItem::Size150percent1, MenuKind::Radio, 5, 3},
    {MenuItem::Size200percent1, MenuKind::Radio, 5, 3},
    {MenuItem::N2, MenuKind::Separator, 0, -1},
    {MenuItem::LEDline1, MenuKind::Submenu, 0, -1},
    {MenuItem::logarithmically1, MenuKind::Radio, 1, 10},
    {MenuItem::linear1, MenuKind::Radio, 1, 10},
    {MenuItem::linear21, MenuKind::Radio, 1, 10},
    {MenuItem::N1, MenuKind::Separator, 0, -1},
    {MenuItem::SpracheLanguage1, MenuKind::Submenu, 0, -1},
    {MenuItem::English1, MenuKind::Radio, 2, 15},
    {MenuItem::German1, MenuKind::Radio, 2, 15},
    {MenuItem::N3, MenuKind::Separator, 0, -1},
    {MenuItem::Startsettings1, MenuKind::Submenu, 0, -1},
    {MenuItem::StartLFSatTachlynstart1, MenuKind::Radio, 4, 19},
    {MenuItem::StartonlyTachlyn1, MenuKind::Radio, 4, 19},
    {MenuItem::N5, MenuKind::Separator, 4, 19},
    {MenuItem::Preventscreensaver1, MenuKind::Check, 4, 19},
    {MenuItem::Quitsettings1, MenuKind::Submenu, 0, -1},
    {MenuItem::erminatebothLFSandTachlyn1, MenuKind::Radio, 3, 24},
    {MenuItem::erminateonlyTachlyn1, MenuKind::Radio, 3, 24},
    {MenuItem::N4, MenuKind::Separator, 0, -1},
    {MenuItem::Quit1, MenuKind::Command, 0, -1},
}};

// The standings grid StringGrid1: 6 columns, 6 rows, row 0 the heading row.
inline constexpr int kGridColumns = 6;
inline constexpr int kGridRows = 6;

template <typename Id, std::size_t N>
constexpr std::string_view NameOf(const std::array<std::string_view, N>& names, Id id) {
  return names[static_cast<std::size_t>(id)];
}
constexpr std::string_view Name(Label id) { return NameOf(kLabelNames, id); }
constexpr std::string_view Name(Picture id) { return NameOf(kPictureNames, id); }
constexpr std::string_view Name(Gauge id) { return NameOf(kGaugeNames, id); }
constexpr std::string_view Name(Timer id) { return NameOf(kTimerNames, id); }
constexpr std::string_view Name(ImageList id) { return NameOf(kImageListNames, id); }
constexpr std::string_view Name(MenuItem id) { return NameOf(kMenuItemNames, id); }

// Every id of a kind, for loops over all components.
template <typename Id, std::size_t N>
constexpr std::array<Id, N> AllOf() {
  std::array<Id, N> ids{};
  for (std::size_t i = 0; i < N; ++i)
    ids[i] = static_cast<Id>(i);
  return ids;
}
inline constexpr auto kAllLabels = AllOf<Label, kLabelNames.size()>();
inline constexpr auto kAllPictures = AllOf<Picture, kPictureNames.size()>();
inline constexpr auto kAllGauges = AllOf<Gauge, kGaugeNames.size()>();
inline constexpr auto kAllTimers = AllOf<Timer, kTimerNames.size()>();
inline constexpr auto kAllMenuItems = AllOf<MenuItem, kMenuItemNames.size()>();

}  // namespace tachlyn
