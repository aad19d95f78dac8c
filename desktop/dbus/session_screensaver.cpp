#include "desktop/dbus/session_screensaver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace tachlyn {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// A desktop that does not answer within this time is taken to have no screensaver service: the
// menu click that waits for it must not hang.
constexpr int kReplyTimeoutMs = 2000;

QDBusMessage Call(const QString& method, const QVariantList& arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kService, method);
  message.setArguments(arguments);
  return message;
}

}  // namespace

SessionScreenSaver::SessionScreenSaver() : bus_(QDBusConnection::sessionBus()) {}

SessionScreenSaver::~SessionScreenSaver() { Release(); }

bool SessionScreenSaver::Available() {
  const QDBusConnectionInterface* names = bus_.interface();
  return bus_.isConnected() && names != nullptr && names->isServiceRegistered(kService).value();
}

void SessionScreenSaver::Inhibit() {
  if (cookie_ || !bus_.isConnected()) return;
  const QDBusReply<unsigned> reply =
      bus_.call(Call(QStringLiteral("Inhibit"),
                     {QStringLiteral("Tachlyn"), QStringLiteral("Prevent screensaver")}),
                QDBus::Block, kReplyTimeoutMs);
  if (reply.isValid()) cookie_ = reply.value();
}

void SessionScreenSaver::Release() {
  if (!cookie_) return;
  bus_.call(Call(QStringLiteral("UnInhibit"), {*cookie_}), QDBus::Block, kReplyTimeoutMs);
  cookie_.reset();
}

}  // namespace tachlyn
