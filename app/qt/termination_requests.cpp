#include "app/qt/termination_requests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

namespace tachlyn {
namespace {

// The two ends of the socket pair that carries each signal's number from the handler to the event
// loop: the handler writes into the first, the event loop reads the second. Neither blocks.
int signal_writer = -1;
int signal_reader = -1;

// Runs in the signal's context, so it does nothing but an async-signal-safe write. A full socket
// drops the number; the numbers still waiting there are read first anyway.
void OnTerminationSignal(int number) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(signal_writer, &byte, 1);
  errno = saved_errno;
}

// Sets the handler of a signal; gives the action it had before.
struct sigaction SetAction(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction previous {};
  sigaction(number, &action, &previous);
  return previous;
}

bool IsIgnored(int number) {
  struct sigaction current {};
  sigaction(number, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void(int)> on_signal,
                                         std::function<void()> on_end_of_session)
    : on_signal_(std::move(on_signal)) {
  std::array<int, 2> sockets{};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets.data()) == 0) {
    signal_writer = sockets[0];
    signal_reader = sockets[1];
    notifier_ = std::make_unique<QSocketNotifier>(signal_reader, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadSignals(); });
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      if (!IsIgnored(kSignals[i])) {
        previous_[i] = SetAction(kSignals[i], OnTerminationSignal);
        handled_[i] = true;
      }
    }
  }
  // The end of the session is a close request like any other. Qt does not quit behind it: its
  // quit asks the window to close first, and the window refuses until the shutdown is over.
  end_of_session_ =
      QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest,
                       [end = std::move(on_end_of_session)](QSessionManager&) { end(); });
}

TerminationRequests::~TerminationRequests() {
  QObject::disconnect(end_of_session_);
  if (!notifier_) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (handled_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  notifier_.reset();
  ::close(signal_writer);
  ::close(signal_reader);
  signal_writer = signal_reader = -1;
}

void TerminationRequests::ReadSignals() {
  unsigned char number = 0;
  while (::read(signal_reader, &number, 1) == 1)
    on_signal_(number);
}

void EndBySignal(int signal) {
  SetAction(signal, SIG_DFL);
  std::raise(signal);
  // Only when the signal's default action does not end a process.
  std::_Exit(128 + signal);
}

}  // namespace tachlyn
