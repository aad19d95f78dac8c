#include "app/qt/qt_environment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <iostream>

#include "app/replace_file.h"
#include "app/start_process.h"

namespace tachlyn {

LocalTime QtClock::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(),   date.month(),  date.day(), time.hour(),
          time.minute(), time.second(), time.msec()};
}

std::string QtEnvironment::ExecutableFolder() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/").toStdString();
}

bool QtEnvironment::FileExists(std::string_view path) {
  if (path.empty()) return false;
  const QFileInfo info(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  return info.exists() && info.isFile();
}

bool QtEnvironment::StartProcess(std::string_view program, std::string_view command_line,
                                 std::string_view folder) {
  return StartProcessWithoutShell(program, command_line, folder);
}

Status QtEnvironment::SaveFile(const std::string& path, std::string_view text) {
  return ReplaceFileContents(path, text);
}

void QtEnvironment::WriteStandardError(std::string_view line) {
  // In one piece, so that the line stays whole where other programs write to the same place.
  std::cerr << std::string(line) + '\n';
}

namespace {

char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

}  // namespace

QtEnvironment::QtEnvironment() : decimal_separator_(LocaleDecimalSeparator()) {}

void QtEnvironment::Terminate() {
  // The event loop stops once the current event has been handled, or as soon as it starts.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace tachlyn
