// Requests from outside to end the program, delivered in the event loop: the termination signals
// SIGTERM, SIGINT and SIGHUP, and the session manager's request to save before the desktop
// session ends (a log-off or a system shutdown).
#pragma once

#include <QMetaObject>
#include <array>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tachlyn {

class TerminationRequests final {
 public:
  // From now on each termination signal calls `on_signal` with its number, and the end of the
  // session calls `on_end_of_session`. The signal handler itself only writes the number into a
  // socket; the call happens when the event loop reads it. A signal ignored from the start stays
  // ignored, as under nohup. Only one instance may exist.
  TerminationRequests(std::function<void(int)> on_signal, std::function<void()> on_end_of_session);
  // The signals get back the actions they had before.
  ~TerminationRequests();
  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

 private:
  static constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

  void ReadSignals();

  std::function<void(int)> on_signal_;
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::array<bool, kSignals.size()> handled_{};
  std::unique_ptr<QSocketNotifier> notifier_;
  QMetaObject::Connection end_of_session_;
};

// Ends the process at once, as the signal's default action does: the parent sees it killed by
// that signal.
[[noreturn]] void EndBySignal(int signal);

}  // namespace tachlyn
