// Starting the simulator on Linux. The program is never run through a shell: its path and its
// arguments go to the system as they are. A Windows executable (a file that starts with "MZ")
// runs through wine when wine is on the PATH.
#include "app/start_process.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tachlyn {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsWindowsExecutable(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

}  // namespace

bool StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                              std::string_view folder) {
  const QString path = FromUtf8(program);
  // The arguments are the blank-separated words of the command line after the program's path.
  QString rest = FromUtf8(command_line);
  if (rest.startsWith(path)) rest.remove(0, path.size());
  QStringList arguments = rest.split(' ', Qt::SkipEmptyParts);

  QProcess process;
  process.setProgram(path);
  if (IsWindowsExecutable(path)) {
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (!wine.isEmpty()) {
      arguments.prepend(path);
      process.setProgram(wine);
    }
  }
  process.setArguments(arguments);
  process.setWorkingDirectory(FromUtf8(folder));
  // Returns once the new process runs or has failed to start; the system offers no notion of
  // "idle waiting for input" to wait for beyond that.
  return process.startDetached();
}

}  // namespace tachlyn
