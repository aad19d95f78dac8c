#include "dashboard/qt/hotkey_edit.h"

#include <QKeyEvent>

namespace tachlyn {

HotkeyEdit::HotkeyEdit(QWidget* parent) : QLineEdit(parent) {
  // Its own context menu would paste text past the key filter; the window's popup menu opens.
  setContextMenuPolicy(Qt::NoContextMenu);
  // The selection stays visible while another window has the focus.
  QPalette colours = palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
}

void HotkeyEdit::keyPressEvent(QKeyEvent* event) {
  // Delete edits the text without typing a character (some platforms give it the text DEL).
  const QString text = event->key() == Qt::Key_Delete ? QString() : event->text();
  if (!text.isEmpty() && key_filter_) {
    const char32_t typed = text.toUcs4().value(0);
    if (!key_filter_(typed)) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void HotkeyEdit::focusInEvent(QFocusEvent* event) {
  // A line edit selects its whole text when tabbed into; this box keeps what was selected.
  const bool had_selection = hasSelectedText();
  QLineEdit::focusInEvent(event);
  if (!had_selection && hasSelectedText()) deselect();
}

}  // namespace tachlyn
