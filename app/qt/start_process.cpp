#include "app/start_process.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tachlyn {

bool StartProcessWithoutShell(std::string_view program, std::string_view command_line,
                              std::string_view folder) {
  const QString path = QString::fromUtf8(program.data(), static_cast<qsizetype>(program.size()));
  QString rest = QString::fromUtf8(command_line.data(), static_cast<qsizetype>(command_line.size()));
  if (rest.startsWith(path)) rest = rest.mid(path.size());
  QProcess process;
  process.setProgram(path);
  process.setArguments(rest.split(' ', Qt::SkipEmptyParts));
  process.setWorkingDirectory(QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size())));
  return process.startDetached();
}

}  // namespace tachlyn
