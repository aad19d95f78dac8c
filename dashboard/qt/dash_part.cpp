/*
 * Holds a part's box, visibility and font, and passes its repaints on to the strip in the strip's
 * coordinates.
 */
#include "dashboard/qt/dash_part.h"

#include <QWidget>

namespace tachlyn {

DashPart::DashPart(QWidget* strip)
    : QObject(strip), strip_(strip), font_(strip != nullptr ? strip->font() : QFont()) {}

void DashPart::setGeometry(const QRect& box) {
  if (box == box_) return;
  // The old box is repainted as well, or the part would stay visible where it was.
  update();
  box_ = box;
  update();
}

void DashPart::setVisible(bool visible) {
  if (hidden_ == !visible) return;
  hidden_ = !visible;
  if (strip_ == nullptr || box_.isEmpty()) return;
  // update() ignores a hidden part, so the repaint that erases it goes to the strip directly.
  strip_->update(box_);
  if (changed_ != nullptr) *changed_ = true;
}

void DashPart::setFont(const QFont& font) {
  font_ = strip_ != nullptr ? font.resolve(strip_->font()) : font;
  FontChanged();
  update();
}

void DashPart::update(const QRect& within) const {
  if (strip_ == nullptr || hidden_ || within.isEmpty()) return;
  strip_->update(within.translated(box_.topLeft()) & box_);
  if (changed_ != nullptr) *changed_ = true;
}

}  // namespace tachlyn
