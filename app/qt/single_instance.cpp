#include "app/qt/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cstring>
#include <optional>

namespace tachlyn {
namespace {

// How long a second copy tries to reach the first, which may still be starting.
constexpr int kConnectAttempts = 20;
constexpr int kAttemptMilliseconds = 100;

// The socket's address; none when the path does not fit one.
std::optional<sockaddr_un> SocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

int LocalSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

}  // namespace

SingleInstance::SingleInstance(const QString& place)
    : socket_path_(QFile::encodeName(place + ".socket").toStdString()), lock_(place + ".lock") {
  // A lock left by a copy that died is taken over: QLockFile checks its process.
  if (!lock_.tryLock(0)) {
    AskRunningCopy();
    return;
  }
  first_ = true;
  Listen();
}

SingleInstance::~SingleInstance() {
  if (listener_ < 0) return;
  notifier_.reset();
  ::close(listener_);
  ::unlink(socket_path_.c_str());
}

// A plain local socket rather than Qt's, which would load Qt's network library (some 2 MB of
// resident memory with what it links) for this alone. A copy that cannot listen still runs; later
// copies then do not reach it.
void SingleInstance::Listen() {
  const std::optional<sockaddr_un> address = SocketAddress(socket_path_);
  if (!address) return;
  // Whoever holds the lock owns the socket's name: one left by a crash is removed.
  ::unlink(socket_path_.c_str());
  const int listener = LocalSocket();
  if (listener < 0) return;
  if (::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      ::chmod(socket_path_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener, SOMAXCONN) != 0) {
    ::close(listener);
    return;
  }
  listener_ = listener;
  notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { TakeConnections(); });
}

void SingleInstance::TakeConnections() const {
  while (true) {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    ::close(connection);
    if (on_second_start_) on_second_start_();
  }
}

void SingleInstance::OnSecondStart(std::function<void()> call) {
  on_second_start_ = std::move(call);
}

void SingleInstance::AskRunningCopy() const {
  const std::optional<sockaddr_un> address = SocketAddress(socket_path_);
  if (!address) return;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    const int socket = LocalSocket();
    const bool reached =
        socket >= 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    if (socket >= 0) ::close(socket);
    if (reached) return;
    QThread::msleep(kAttemptMilliseconds);
  }
}

QString InstancePlace() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QDir().mkpath(folder);
  QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) display = qEnvironmentVariable("WAYLAND_DISPLAY");
  // Only letters and digits in the file names: ":0.0" becomes "_0_0".
  for (QChar& c : display) {
    if (!c.isLetterOrNumber()) c = u'_';
  }
  return folder + "/tachlyn-" + display;
}

}  // namespace tachlyn
