/*
 * Runs the tests inside a Qt core application and gives them a wait that keeps the event loop
 * turning.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "sim/qt_test_support.h"

namespace tachlyn::testing {

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Asked once more, since the last events may have met the condition just as time ran out.
  return done();
}

}  // namespace tachlyn::testing

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
