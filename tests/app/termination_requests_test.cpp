#include "app/qt/termination_requests.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <array>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace tachlyn {
namespace {

class TerminationRequestsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // Lets the event loop run for a fifth of a second.
  static void ProcessEvents() {
    QElapsedTimer timer;
    timer.start();
    while (!timer.hasExpired(200)) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  int argc_ = 1;
  std::array<char, 32> name_{"termination_requests_test"};
  std::array<char*, 2> argv_{name_.data(), nullptr};
  QApplication application_{argc_, argv_.data()};
  std::vector<int> received;
};

// Each signal reaches the event loop in the order raised, and not within the handler; afterwards
// the signals have their earlier actions again. One ignored from the start stays ignored.
TEST_F(TerminationRequestsTest, SignalsArriveInTheEventLoopInOrder) {
  for (const bool hangup_ignored : {false, true}) {
    SCOPED_TRACE(hangup_ignored ? "SIGHUP ignored" : "none ignored");
    received.clear();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, hangup_ignored ? SIG_IGN : SIG_DFL);
    {
      const TerminationRequests requests([this](int signal) { received.push_back(signal); }, [] {});
      for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGTERM})
        std::raise(signal);
      EXPECT_TRUE(received.empty());
      const std::vector<int> expected = hangup_ignored
                                            ? std::vector<int>{SIGTERM, SIGINT, SIGTERM}
                                            : std::vector<int>{SIGTERM, SIGHUP, SIGINT, SIGTERM};
      ProcessEvents();
      EXPECT_EQ(received, expected);
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction action {};
      sigaction(signal, nullptr, &action);
      const bool ignored = signal == SIGHUP && hangup_ignored;
      EXPECT_EQ(action.sa_handler, ignored ? SIG_IGN : SIG_DFL) << signal;
    }
  }
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace tachlyn
