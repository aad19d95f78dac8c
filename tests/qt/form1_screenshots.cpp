// Writes two pictures of the whole window: form1-dark.png as the program starts (every lamp
// dark) and form1-lit.png with every lamp lit and every readout showing a value.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "qt_core.h"

namespace {

using tachlyn::Gauge;
using tachlyn::Label;
using tachlyn::Picture;

// The light switch turned off, so that no lamp of the strip is lit.
void SwitchLightsOff(tachlyn::View& view) {
  view.SetPicture(Picture::imgDS, tachlyn::ImageList::ImageList2, 1);
}

void LightEverything(tachlyn::View& view) {
  for (const Picture id : tachlyn::kAllPictures) {
    if (id != Picture::imgMach) view.SetVisible(id, true);
  }
  view.SetVisible(Label::lblFuelWarning1, true);
  view.SetVisible(Label::lblFuelWarning2, true);
  view.SetVisible(Label::lblTurboDruck, true);
  view.SetVisible(Gauge::gTurbo, true);
  const std::pair<Label, const char*> captions[] = {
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
  };
  for (const auto& [label, text] : captions)
    view.SetCaption(label, text);
  for (const Label digits : {Label::lblGear, Label::lblSpeedFG, Label::lblDrehZahlFG}) {
    view.SetFontColor(digits, tachlyn::colours::kRed);
  }
  view.SetProgress(Gauge::gGas, 100);
  view.SetProgress(Gauge::gKupplung, 12);
  view.SetProgress(Gauge::gFuel, 23);
  view.SetProgress(Gauge::gTurbo, 57);
  view.SetPicture(Picture::imgDS, tachlyn::ImageList::ImageList2, 0);
  const char* rows[][6] = {
      {"1", "Anna Berg", "12", "1:32.45", "", ""},
      {"2", "Carl Dorn", "12", "1:32.98", "", "+0.53"},
      {"3", "Eva Falk", "12", "1:33.10", "", "+1.21"},
      {"4", "Gil Hart", "11", "1:34.02", "", "+1 lap"},
      {"5", "Ida Jung", "11", "1:35.77", "", "+1 lap"},
  };
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 6; ++column)
      view.SetCell(column, row + 1, rows[row][column]);
  }
  view.SetSelectedRow(3);
}

bool Save(tachlyn::Form1Window& window, const QString& path) {
  QCoreApplication::processEvents();
  const bool saved = window.grab().toImage().save(path);
  if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  tachlyn::testing::QtCore core;
  core.app.FormCreate();
  SwitchLightsOff(core.view);
  core.view.PlaceWindow({0, 0, 1280, 105});
  core.window.show();
  if (!Save(core.window, folder.filePath("form1-dark.png"))) return 1;
  LightEverything(core.view);
  return Save(core.window, folder.filePath("form1-lit.png")) ? 0 : 1;
}
