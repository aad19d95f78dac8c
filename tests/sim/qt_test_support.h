// For the stand-in's tests that need Qt's event loop (sockets, processes): they run inside a
// QCoreApplication (qt_test_main.cpp) and wait for what they expect with WaitFor.
#pragma once

#include <functional>

namespace tachlyn::testing {

// Lets the event loop run until `done` holds or `milliseconds` have passed; returns `done()`.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);

}  // namespace tachlyn::testing
