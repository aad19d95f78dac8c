// Message boxes and the file-open dialog of the platform, through Qt.
#pragma once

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
  void ReportError(std::string_view text) override;

 private:
  QWidget* parent_;
};

}  // namespace tachlyn
