/*
 * Registers the bundled digit face, maps the design's font names to faces to draw with, and sizes
 * fonts from each component's design height. Whether the face loaded is kept as shared state that
 * SevenSegmentText reads, so LoadDashboardFonts has to run before it.
 */
#include "dashboard/qt/dashboard_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QVariant>

#include "core/strip_scale.h"
#include "dashboard/form1_design.h"
#include "dashboard/qt/dash_part.h"

namespace tachlyn {
namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool& SevenSegmentLoaded() {
  static bool loaded = false;
  return loaded;
}

// The face ships inside the program, so the digits look the same whatever fonts the system has.
bool LoadSevenSegmentFace() {
  const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kSevenSegmentResource));
  // A negative id means the font was not added; otherwise the face must also carry the family name
  // that the substitution will ask for.
  return id >= 0 &&
         QFontDatabase::applicationFontFamilies(id).contains(Latin1(design::kSevenSegmentFace));
}

}  // namespace

bool LoadDashboardFonts() {
  // Runs once per process, and a failure is kept too: later calls do not try again.
  static const bool loaded = [] {
    const bool found = LoadSevenSegmentFace();
    SevenSegmentLoaded() = found;
    QFont::insertSubstitutions(Latin1(design::kSevenSegmentFamily),
                               found ? QStringList{Latin1(design::kSevenSegmentFace)}
                                     : QStringList{"DejaVu Sans Mono", "Liberation Mono"});
    // Metric-compatible faces where Arial itself is missing.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    return found;
  }();
  return loaded;
}

bool IsSevenSegmentFamily(const QString& family) {
  return family == Latin1(design::kSevenSegmentFamily);
}

QString SevenSegmentText(const QString& text) {
  // The fallback faces would draw the unlit digit as a visible '!', so without the seven-segment
  // face blanks stay; with it " 42" becomes "!42".
  if (!SevenSegmentLoaded() || !text.contains(QLatin1Char(' '))) return text;
  QString digits = text;
  digits.replace(QLatin1Char(' '), QLatin1Char(design::kUnlitDigit));
  return digits;
}

void ApplyFontPixelSizes(QWidget& root, double scale) {
  const auto apply = [scale](auto& component) {
    // Sizes start from the property, not the current font, so repeated scaling does not
    // accumulate.
    const QVariant height = component.property("fontPixelSize");
    if (!height.isValid()) return;
    QFont font = component.font();
    // family() gives the requested name, not the substitute's, so the percentage applies to the
    // fallback faces as well.
    const int design = IsSevenSegmentFamily(font.family())
                           ? height.toInt() * design::kSevenSegmentPercent / 100
                           : height.toInt();
    font.setPixelSize(ScaledFontPixels(design, scale));
    component.setFont(font);
  };
  // findChildren leaves out the root itself.
  apply(root);
  for (QWidget* child : root.findChildren<QWidget*>())
    apply(*child);
  for (DashPart* part : root.findChildren<DashPart*>())
    apply(*part);
}

}  // namespace tachlyn
