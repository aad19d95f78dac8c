// Starting the simulator on Linux. The program is never run through a shell: its path and its
// arguments go to the system as they are. A Windows executable (a file that starts with "MZ")
// runs through wine; without wine on the PATH, or with a wine that ends at once, the caller is
// told so.
#include "app/start_process.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>

#include "desktop/x11/connection.h"
#include "desktop/x11/windows.h"

namespace tachlyn {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr auto kIdleWait = std::chrono::milliseconds(3000);
constexpr auto kIdlePoll = std::chrono::milliseconds(20);

enum class Shown : std::uint8_t { Window, NotYet, Ended };

// What waiting until a new process is idle comes to on X11: a program with a window waits for
// input once its window is up. Waits at most kIdleWait; gives up at once without a display. A
// detached process is no child of this one: that it ended shows in its pid being free.
Shown WaitUntilWindowShown(qint64 pid) {
  const x11::Connection x(nullptr);
  if (!x) return Shown::NotYet;
  for (auto waited = std::chrono::milliseconds(0); waited < kIdleWait; waited += kIdlePoll) {
    if (x11::HasWindowOfProcess(x, static_cast<long>(pid))) return Shown::Window;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return Shown::Ended;
    QThread::msleep(static_cast<unsigned long>(kIdlePoll.count()));
  }
  return Shown::NotYet;
}

bool IsWindowsExecutable(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

}  // namespace

// A Linux program is started with the user's own rights: a start never needs more.
ProcessStart StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                                      std::string_view folder) {
  const QString path = FromUtf8(program);
  // The arguments are the blank-separated words of the command line after the program's path.
  QString rest = FromUtf8(command_line);
  if (rest.startsWith(path)) rest.remove(0, path.size());
  QStringList arguments = rest.split(' ', Qt::SkipEmptyParts);

  QProcess process;
  process.setProgram(path);
  const bool through_wine = IsWindowsExecutable(path);
  if (through_wine) {
    // Run as it is, a Windows program fails with ENOEXEC and nothing is seen: the user is told.
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (wine.isEmpty()) return ProcessStart::WineMissing;
    arguments.prepend(path);
    process.setProgram(wine);
  }
  process.setArguments(arguments);
  process.setWorkingDirectory(FromUtf8(folder));
  qint64 pid = 0;
  if (!process.startDetached(&pid)) return ProcessStart::Failed;
  // wine stays as the Windows program's process while that runs: one that ends before any window
  // has failed to start it (a broken prefix, a missing 64-bit wine).
  if (WaitUntilWindowShown(pid) == Shown::Ended && through_wine) return ProcessStart::WineFailed;
  return ProcessStart::Started;
}

}  // namespace tachlyn
