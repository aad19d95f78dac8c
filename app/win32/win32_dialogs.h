// Message boxes and the file-open dialog of Windows.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ports.h"

namespace tachlyn {

class Win32Dialogs final : public Dialogs {
 public:
  // The boxes and the dialog belong to `owner` (may be null); error reports stand on their own.
  explicit Win32Dialogs(HWND owner = nullptr);

  Answer Inform(std::string_view text, Buttons buttons) override;
  std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                      FileFilter filter) override;

 private:
  // The texts of the error boxes on screen, shared with the threads that show them: a box
  // outlives these dialogs when the program ends while it is open.
  struct ErrorBoxes {
    mutable std::mutex mutex;
    std::vector<std::string> texts;
  };

  void ShowError(std::string_view text) override;
  [[nodiscard]] bool ErrorShown(std::string_view text) const override;

  HWND owner_;
  std::wstring title_;  // the program's name, as the system titles its boxes
  std::shared_ptr<ErrorBoxes> error_boxes_ = std::make_shared<ErrorBoxes>();
};

}  // namespace tachlyn
