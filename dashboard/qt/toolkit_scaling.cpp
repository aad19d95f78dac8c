/*
 * Takes Qt's scaling settings out of the process environment and measures a screen's scale.
 */
#include "dashboard/qt/toolkit_scaling.h"

#include <QScreen>
#include <QWidget>
#include <QtGlobal>

namespace tachlyn {
namespace {

constexpr double kBaseDpi = 96.0;

}  // namespace

double TakeOverToolkitScaling() {
  bool given = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
  qunsetenv("QT_SCALE_FACTOR");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // A missing, unreadable, zero or negative factor counts as 1; a value of 1.5 is returned as it
  // is.
  return given && factor > 0 ? factor : 1.0;
}

double ScreenScaleOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen->logicalDotsPerInch() / kBaseDpi : 1.0;
}

}  // namespace tachlyn
