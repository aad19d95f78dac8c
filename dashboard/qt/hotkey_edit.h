// The hotkey input Edit1: every key press that would type a character is first put to a filter,
// which may reject it; the text is never selected when the box receives the focus.
#pragma once

#include <QLineEdit>
#include <functional>

namespace tachlyn {

class HotkeyEdit : public QLineEdit {
  Q_OBJECT

 public:
  using KeyFilter = std::function<bool(char32_t typed)>;

  explicit HotkeyEdit(QWidget* parent = nullptr);

  // Asked before a typed character (control characters such as Backspace included) reaches the
  // box; false drops the key. Keys that type nothing (arrows, Delete) are not asked about.
  void SetKeyFilter(KeyFilter filter) { key_filter_ = std::move(filter); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  KeyFilter key_filter_;
};

}  // namespace tachlyn
