#include "app/qt/qt_environment.h"

#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/replace_file.h"
#include "app/settings_file.h"
#include "app/settings_place.h"
#include "app/start_process.h"

namespace tachlyn {
namespace {

// $HOME, or the home folder of the user's account when it is unset.
std::string HomeFolder() {
  if (const QString home = qEnvironmentVariable("HOME"); !home.isEmpty()) return home.toStdString();
  const passwd* account = getpwuid(getuid());
  return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

// The folder as it is reached without symbolic links, as the running executable's folder is
// told, so that both compare; unchanged when it cannot be resolved.
std::string Resolved(std::string_view folder) {
  if (folder.empty()) return {};
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
  return error ? std::string(folder) : resolved.string();
}

}  // namespace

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

std::string QtEnvironment::SettingsFolder() {
  const std::string executable_folder = ExecutableFolder();
  const std::string xdg_config_home = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
  const std::string home = HomeFolder();
  return ChooseSettingsFolder({
      .executable_folder = executable_folder,
      .installed_bin_folder = installed_bin_folder_,
      .file_beside_executable =
          QFileInfo::exists(QString::fromStdString(SettingsFilePath(executable_folder))),
      .xdg_config_home = xdg_config_home,
      .home = home,
  });
}

bool QtEnvironment::FileExists(std::string_view path) {
  if (path.empty()) return false;
  const QFileInfo info(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
  return info.exists() && info.isFile();
}

ProcessStart QtEnvironment::StartProcess(std::string_view program, std::string_view command_line,
                                         std::string_view folder) {
  return StartProcessWithoutShell(program, command_line, folder);
}

Status QtEnvironment::SaveFile(const std::string& path, std::string_view text,
                               FileReaders readers) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !fs::exists(folder, error) && !error &&
      fs::create_directories(folder, error)) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  if (error) return Status::Failed(folder.string() + ": " + error.message());
  return ReplaceFileContents(path, text, readers);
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

QtEnvironment::QtEnvironment(std::string_view installed_bin_folder)
    : decimal_separator_(LocaleDecimalSeparator()),
      installed_bin_folder_(Resolved(installed_bin_folder)) {}

void QtEnvironment::Terminate() {
  // The event loop stops once the current event has been handled, or as soon as it starts.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace tachlyn
