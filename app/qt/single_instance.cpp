#include "app/qt/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace tachlyn {
namespace {

// How long a second copy tries to reach the first, which may still be starting.
constexpr int kConnectAttempts = 20;
constexpr int kAttemptMilliseconds = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& place)
    : socket_path_(place + ".socket"), lock_(place + ".lock") {
  // A lock left by a copy that died is taken over: QLockFile checks its process.
  if (!lock_.tryLock(0)) {
    AskRunningCopy();
    return;
  }
  // Whoever holds the lock owns the socket's name: one left by a crash is removed.
  QLocalServer::removeServer(socket_path_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(socket_path_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      socket->deleteLater();
      if (on_second_start_) on_second_start_();
    }
  });
}

void SingleInstance::OnSecondStart(std::function<void()> call) {
  on_second_start_ = std::move(call);
}

void SingleInstance::AskRunningCopy() const {
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(socket_path_);
    if (socket.waitForConnected(kAttemptMilliseconds)) {
      socket.disconnectFromServer();
      return;
    }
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
