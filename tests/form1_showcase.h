// The values the pictures of the window show: every lamp lit and every readout showing a value,
// set through the View port so that the Qt and the Win32 window show the same strip.
#pragma once

#include <array>
#include <utility>

#include "core/view.h"

namespace tachlyn::testing {

// The light switch turned off, so that no lamp of the strip is lit.
inline void SwitchLightsOff(View& view) {
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 1);
}

inline void LightEverything(View& view) {
  for (const Picture id : kAllPictures) {
    if (id != Picture::imgMach) view.SetVisible(id, true);
  }
  view.SetVisible(Label::lblFuelWarning1, true);
  view.SetVisible(Label::lblFuelWarning2, true);
  view.SetVisible(Label::lblTurboDruck, true);
  view.SetVisible(Gauge::gTurbo, true);
  const std::array<std::pair<Label, const char*>, 16> captions = {{
      {Label::lblDrehZahlFG, " 7.2"},
      {Label::lblSpeedFG, "187"},
      {Label::lblGear, "4"},
      {Label::lblGas, "100"},
      {Label::lblBremse, "  0"},
      {Label::lblKupplung, " 12"},
      {Label::lblFuel, "23%"},
      {Label::lblRunden, "7,4"},
      {Label::lblDurchschnitt, "3,05%"},
      {Label::lblDisplay2, "Fuel 23%"},
      {Label::lblStrecke, "XRT on Blackwood GP"},
      {Label::lblWind, "Clear and sunny, low wind"},
      {Label::lblVersion, "LFS 0.7F"},
      {Label::lblTurboDruck, "0,85 bar"},
      {Label::lblUhrzeitCounter, "12:37"},
      {Label::lblUhrzeit, "18:05"},
  }};
  for (const auto& [label, text] : captions)
    view.SetCaption(label, text);
  for (const Label digits : {Label::lblGear, Label::lblSpeedFG, Label::lblDrehZahlFG}) {
    view.SetFontColor(digits, colours::kRed);
  }
  view.SetProgress(Gauge::gGas, 100);
  view.SetProgress(Gauge::gKupplung, 12);
  view.SetProgress(Gauge::gFuel, 23);
  view.SetProgress(Gauge::gTurbo, 57);
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 0);
  const std::array<std::array<const char*, kGridColumns>, kGridRows - 1> rows = {{
      {"1", "Anna Berg", "12", "1:32.45", "", ""},
      {"2", "Carl Dorn", "12", "1:32.98", "", "+0.53"},
      {"3", "Eva Falk", "12", "1:33.10", "", "+1.21"},
      {"4", "Gil Hart", "11", "1:34.02", "", "+1 lap"},
      {"5", "Ida Jung", "11", "1:35.77", "", "+1 lap"},
  }};
  for (int row = 0; row < kGridRows - 1; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      view.SetCell(column, row + 1,
                   rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
  }
  view.SetSelectedRow(3);
}

}  // namespace tachlyn::testing
