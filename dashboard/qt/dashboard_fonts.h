// The dashboard's two font families: Arial for the texts and a seven-segment face for the big
// digits. The window names them by their design names; LoadDashboardFonts maps those names to the
// faces present on this system.
#pragma once

#include <QString>
#include <QWidget>

namespace tachlyn {

// The face that stands for the seven-segment design family, DSEG7 Classic Bold, in the program's
// resources (its licence, the SIL Open Font License, beside it as OFL.txt).
inline constexpr const char* kSevenSegmentResource = ":/fonts/DSEG7Classic-Bold.ttf";

// Loads the seven-segment face from the resources, which must be registered, and sets the
// substitutes of both design families. Safe to call more than once; returns whether the
// seven-segment face was loaded.
bool LoadDashboardFonts();

[[nodiscard]] bool IsSevenSegmentFamily(const QString& family);

// The seven-segment face draws a blank narrower than a digit; an unlit digit ('!') keeps the
// digits in their places, as the blank of a right-aligned number must.
[[nodiscard]] QString SevenSegmentText(const QString& text);

// Gives every widget and strip part under `root` with a "fontPixelSize" property its font's
// character height in pixels: the design's height at `scale`. The seven-segment face fills its
// whole em with the digit, so its size is scaled to keep the digits inside their boxes.
void ApplyFontPixelSizes(QWidget& root, double scale);

}  // namespace tachlyn
