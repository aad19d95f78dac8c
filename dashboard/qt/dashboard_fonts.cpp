#include "dashboard/qt/dashboard_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QVariant>

namespace tachlyn {
namespace {

constexpr const char* kSevenSegmentFace = "DSEG7 Classic";
// The design face's digits are about five sixths of its character height.
constexpr int kSevenSegmentPercent = 83;

bool& SevenSegmentLoaded() {
  static bool loaded = false;
  return loaded;
}

// The face ships inside the program, so the digits look the same whatever fonts the system has.
bool LoadSevenSegmentFace() {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kSevenSegmentResource));
  return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(
                        QString::fromLatin1(kSevenSegmentFace));
}

}  // namespace

bool LoadDashboardFonts() {
  static const bool loaded = [] {
    const bool found = LoadSevenSegmentFace();
    SevenSegmentLoaded() = found;
    QFont::insertSubstitutions(QString::fromLatin1(kSevenSegmentFamily),
                               found ? QStringList{QString::fromLatin1(kSevenSegmentFace)}
                                     : QStringList{"DejaVu Sans Mono", "Liberation Mono"});
    // Metric-compatible faces where Arial itself is missing.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    return found;
  }();
  return loaded;
}

bool IsSevenSegmentFamily(const QString& family) {
  return family == QLatin1String(kSevenSegmentFamily);
}

QString SevenSegmentText(const QString& text) {
  if (!SevenSegmentLoaded() || !text.contains(QLatin1Char(' '))) return text;
  QString digits = text;
  digits.replace(QLatin1Char(' '), QLatin1Char('!'));
  return digits;
}

void ApplyFontPixelSizes(QWidget& root) {
  const auto apply = [](QWidget& widget) {
    const QVariant height = widget.property("fontPixelSize");
    if (!height.isValid()) return;
    QFont font = widget.font();
    const int pixels = IsSevenSegmentFamily(font.family())
                           ? height.toInt() * kSevenSegmentPercent / 100
                           : height.toInt();
    font.setPixelSize(pixels);
    widget.setFont(font);
  };
  apply(root);
  for (QWidget* child : root.findChildren<QWidget*>())
    apply(*child);
}

}  // namespace tachlyn
