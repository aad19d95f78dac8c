// Running the thread's message loop in a test for a while, or until something has happened.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

namespace tachlyn::testing {

// Runs the thread's messages until `done` holds or `limit` has passed; answers whether it held.
// A quit request left by a window of an earlier test is dropped.
inline bool RunMessagesUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

inline void RunMessagesFor(std::chrono::milliseconds time) {
  RunMessagesUntil([] { return false; }, time);
}

}  // namespace tachlyn::testing
