// Mixing two colour words channel by channel.
#pragma once

#include <cmath>

#include "core/components.h"

namespace tachlyn {

// The colour a fraction t (0 to 1) of the way from c1 to c2: each 8-bit channel is
// (c2 - c1) x t + c1, rounded to the nearest integer with halves to the even neighbour.
inline Colour BlendColour(Colour c1, Colour c2, double t) {
  Colour blend = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto from = static_cast<double>((c1 >> shift) & 0xFFU);
    const auto to = static_cast<double>((c2 >> shift) & 0xFFU);
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const auto channel = static_cast<Colour>(std::nearbyint((to - from) * t + from));
    blend |= (channel & 0xFFU) << shift;
  }
  return blend;
}

}  // namespace tachlyn
