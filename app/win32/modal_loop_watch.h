// Tells when a modal loop starts on the thread: a window of the thread moved or sized by the user
// (WM_ENTERSIZEMOVE), a menu tracked, the strip's own or a window's system menu
// (WM_ENTERMENULOOP), a dialog made, a message box or the file dialog (WM_INITDIALOG; a box's
// loop need not send WM_ENTERIDLE), or one waiting for input (WM_ENTERIDLE, sent to its owner).
// Each of these loops dispatches the thread's messages until it ends, inside the handler of one
// message of the program's own loop: once that loop runs again, none of them does. Windows sends
// these messages to the window concerned, which is not always one of the program's classes (a
// message box, the file dialog), so they are watched with a hook on the thread's sent messages.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace tachlyn::win32 {

// Whether a message sent to a window says that a modal loop starts or waits.
[[nodiscard]] constexpr bool StartsModalLoop(UINT message) {
  return message == WM_ENTERSIZEMOVE || message == WM_ENTERMENULOOP || message == WM_INITDIALOG ||
         message == WM_ENTERIDLE;
}

class ModalLoopWatch {
 public:
  // `started` runs when a modal loop starts while none is known to run; one watch a thread.
  explicit ModalLoopWatch(std::function<void()> started);
  ~ModalLoopWatch();
  ModalLoopWatch(const ModalLoopWatch&) = delete;
  ModalLoopWatch& operator=(const ModalLoopWatch&) = delete;

  // Whether the hook is in place.
  [[nodiscard]] bool Watching() const { return hook_ != nullptr; }
  // For the program's own loop, which runs again: whether a modal loop had started since the
  // last call (it has ended by now).
  [[nodiscard]] bool Ended() { return std::exchange(running_, false); }

 private:
  static LRESULT CALLBACK SentMessage(int code, WPARAM wparam, LPARAM lparam);

  std::function<void()> started_;
  HHOOK hook_ = nullptr;
  bool running_ = false;
};

}  // namespace tachlyn::win32
