// The program as tachlyn puts it together, the window, the view and the UDP endpoints real, with
// scripted desktop, dialogs, clock and environment so that nothing outside the test is touched.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <functional>

#include "app/app.h"
#include "dashboard/qt/form1_window.h"
#include "dashboard/qt/qt_view.h"
#include "headless/scripted_ports.h"
#include "link/qt/qt_link.h"

namespace tachlyn::testing {

struct QtCore {
  QtCore() {
    window.Attach(app);
    link.SetReceiver([this](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
      app.IdUDPServer1UDPRead(datagram, source_port);
    });
    // Settings of a user who starts the simulator by hand; the start-up then needs no dialog. Any
    // existing file stands for lfs.exe, which is never started.
    const QString ini = folder.filePath("Tachlyn.ini");
    QFile file(ini);
    file.open(QIODevice::WriteOnly);
    file.write("[Language]\nLanguage=1\n[LFS]\nLoad LFS at start=0\nComplete path to lfs.exe=" +
               ini.toUtf8() + "\n");
    file.close();
    environment.folder = folder.path().toStdString() + "/";
  }

  QTemporaryDir folder;  // the executable's folder, with Tachlyn.ini
  PlatformLog log;
  Form1Window window;
  QtView view{window};
  QtLink link;
  ScriptedDesktop desktop{log};
  ScriptedDialogs dialogs{log};
  ScriptedClock clock;
  ScriptedEnvironment environment{log};
  ScriptedSecondScreen second_screen{log};
  App app{Ports{view, link, desktop, dialogs, clock, environment, second_screen}};
};

// Lets events run until `done` holds or five seconds have passed; answers whether it held.
inline bool ProcessEventsUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Waits up to ten seconds for 127.0.0.1:61001 to be free and quiet: no program holds it and no
// datagrams arrive for it. Tests of one run take turns on it (RESOURCE_LOCK udp61001), but a
// dashboard or a simulator stand-in started outside the tests may use it for a while.
inline bool ListenPortFree() {
  const QDeadlineTimer deadline(10000);
  for (;;) {
    QUdpSocket probe;
    if (probe.bind(QHostAddress(QHostAddress::LocalHost), QtLink::kListenPort,
                   QUdpSocket::DontShareAddress)) {
      QThread::msleep(300);
      if (!probe.hasPendingDatagrams()) return true;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
}

}  // namespace tachlyn::testing
