// Message boxes and the file-open dialog of Windows.
#pragma once

#include <windows.h>

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "core/ports.h"

namespace tachlyn {

class Win32Dialogs final : public Dialogs {
 public:
  // The boxes and the dialog belong to `owner` (may be null); error reports stand on their own.
  explicit Win32Dialogs(HWND owner = nullptr);
  // Closes the error boxes still on screen and waits for their threads: a thread left running
  // in a box while the process ends makes it fault on its way out.
  ~Win32Dialogs() override;
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;

  Answer Inform(std::string_view text, Buttons buttons) override;
  std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                      FileFilter filter) override;

 private:
  // An error box, shown by a thread of its own so that the caller goes on at once.
  struct ErrorBox {
    explicit ErrorBox(std::string_view shown) : text(shown) {}
    const std::string text;
    std::atomic<DWORD> thread_id = 0;  // 0 until the thread runs
    std::atomic<bool> closed = false;  // the box is gone and its thread about to end
    std::jthread thread;
  };

  void ShowError(std::string_view text) override;
  [[nodiscard]] bool ErrorShown(std::string_view text) const override;
  void ShowErrorBox(ErrorBox& box) const;
  // Joins the threads of the boxes already closed. With the mutex held.
  void ForgetClosedBoxes();

  HWND owner_;
  std::wstring title_;  // the program's name, as the system titles its boxes
  mutable std::mutex mutex_;
  std::list<ErrorBox> error_boxes_;  // a list: each thread holds its box by reference
  std::atomic<bool> closing_ = false;
};

}  // namespace tachlyn
