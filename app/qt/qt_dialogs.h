// Message boxes and the file-open dialog of the platform, through Qt.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <string>
#include <vector>

#include "core/ports.h"

class QWidget;

namespace tachlyn {

class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  Answer Inform(std::string_view text, Buttons buttons) override;
  std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                      FileFilter filter) override;
  // Closes the box or the file dialog open now as cancelled (closed without a button), and
  // answers every later one at once as cancelled, without showing it.
  void CancelAll();

 private:
  void ShowError(std::string_view text) override;
  [[nodiscard]] bool ErrorShown(std::string_view text) const override;

  struct ErrorBox {
    std::string text;
    QPointer<QMessageBox> box;  // null once the closed box is deleted
  };

  QWidget* parent_;
  bool cancelled_ = false;
  std::vector<ErrorBox> error_boxes_;  // the boxes shown, closed ones until the next is shown
};

}  // namespace tachlyn
