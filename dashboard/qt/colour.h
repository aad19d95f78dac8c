// Colour words of the core (0x00BBGGRR, red in the low byte) as Qt colours and back.
#pragma once

#include <QColor>

#include "core/components.h"

namespace tachlyn {

inline QColor ToQColor(Colour colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>((colour >> 16) & 0xFF)};
}

inline Colour ToColour(const QColor& colour) {
  return static_cast<Colour>(colour.red()) | (static_cast<Colour>(colour.green()) << 8) |
         (static_cast<Colour>(colour.blue()) << 16);
}

}  // namespace tachlyn
