// One copy of the program per user and display: two would start two simulators and fight over
// the UDP ports and Tachlyn.ini. The first copy holds a lock file and listens on a local socket,
// both in the user's runtime folder; a second start connects to it, which brings the running
// strip to the front, and ends.
#pragma once

#include <QLockFile>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace tachlyn {

class SingleInstance {
 public:
  // `place`: the lock is `place`.lock, the socket `place`.socket.
  explicit SingleInstance(const QString& place);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another copy runs; it has been asked to come to the front.
  [[nodiscard]] bool First() const { return first_; }
  // Called in the event loop each time a later copy starts.
  void OnSecondStart(std::function<void()> call);

 private:
  void Listen();
  void TakeConnections() const;
  void AskRunningCopy() const;

  std::string socket_path_;
  QLockFile lock_;
  bool first_ = false;
  int listener_ = -1;  // the socket's descriptor while this copy listens
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> on_second_start_;
};

// The place of the lock and the socket of this user and display: "tachlyn-DISPLAY" in the user's
// runtime folder ($XDG_RUNTIME_DIR), which is made when missing.
[[nodiscard]] QString InstancePlace();

}  // namespace tachlyn
