// Polling for a state that another thread or process brings about.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tachlyn::testing {

// Polls `condition` until it holds or `patience` has passed; returns its last answer.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds patience = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tachlyn::testing
