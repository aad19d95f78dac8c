/*
 * A hook on the thread's sent messages runs the callback at the first sign of a modal loop, then
 * stays quiet until Ended() clears the flag.
 */
#include "app/win32/modal_loop_watch.h"

namespace tachlyn::win32 {
namespace {

// The watch of this thread: a hook procedure is handed no data of its own.
thread_local ModalLoopWatch* watch_of_thread = nullptr;

}  // namespace

ModalLoopWatch::ModalLoopWatch(std::function<void()> started)
    : started_(std::move(started)),
      hook_(SetWindowsHookExW(WH_CALLWNDPROC, &ModalLoopWatch::SentMessage, nullptr,
                              GetCurrentThreadId())) {
  if (hook_ != nullptr) watch_of_thread = this;
}

ModalLoopWatch::~ModalLoopWatch() {
  if (hook_ == nullptr) return;
  UnhookWindowsHookEx(hook_);
  watch_of_thread = nullptr;
}

LRESULT CALLBACK ModalLoopWatch::SentMessage(int code, WPARAM wparam, LPARAM lparam) {
  ModalLoopWatch* const watch = watch_of_thread;
  // The exchange comes after the message test, so other messages leave the flag alone. A box
  // opened while a window is being moved finds it already true: no second call.
  if (code == HC_ACTION && watch != nullptr &&
      StartsModalLoop(reinterpret_cast<const CWPSTRUCT*>(lparam)->message) &&
      !std::exchange(watch->running_, true) && watch->started_) {
    watch->started_();
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace tachlyn::win32
