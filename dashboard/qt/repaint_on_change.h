// Setting a property that a widget paints: a value equal to the current one causes no repaint.
#pragma once

#include <QWidget>

namespace tachlyn {

template <typename T>
void RepaintOnChange(QWidget& widget, T& field, const T& value) {
  if (field == value) return;
  field = value;
  widget.update();
}

}  // namespace tachlyn
