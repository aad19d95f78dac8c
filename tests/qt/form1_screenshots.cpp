// Writes two pictures of the whole window: form1-dark.png as the program starts (every lamp
// dark) and form1-lit.png with every lamp lit and every readout showing a value.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "form1_showcase.h"
#include "qt_core.h"

namespace {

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
  tachlyn::testing::SwitchLightsOff(core.view);
  core.view.PlaceWindow({0, 0, 1280, 105});
  core.window.show();
  if (!Save(core.window, folder.filePath("form1-dark.png"))) return 1;
  tachlyn::testing::LightEverything(core.view);
  return Save(core.window, folder.filePath("form1-lit.png")) ? 0 : 1;
}
