// Setting a property that a part paints: a value equal to the current one causes no repaint.
#pragma once

#include "dashboard/qt/dash_part.h"

namespace tachlyn {

template <typename T>
void RepaintOnChange(const DashPart& part, T& field, const T& value) {
  if (field == value) return;
  field = value;
  part.update();
}

}  // namespace tachlyn
