// A line for every paint of the window, for measurements (scripts/measure-wine.sh): with the
// environment variable TACHLYN_PAINT_LOG naming a file, the program appends "paint NS" to it at
// the end of every paint (NS: the steady clock in nanoseconds). Without the variable nothing is
// written.
#pragma once

#include <functional>

namespace tachlyn {

// What to run at the end of every paint: nothing when the environment asks for no log or its
// file cannot be opened.
[[nodiscard]] std::function<void()> PaintLogger();

}  // namespace tachlyn
