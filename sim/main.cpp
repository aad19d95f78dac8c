// LFS.exe, the simulator stand-in: "/Insim=PORT" opens its InSim port; see kUsage for the rest.
// It reports on standard output how it was started and everything it receives, one line each,
// so that a test or a user can follow what the dashboard did to it.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "sim/options.h"
#include "sim/standin_link.h"
#include "sim/standin_window.h"

int main(int argc, char** argv) {
  const std::span arguments(argv, static_cast<std::size_t>(argc));
  if (std::any_of(arguments.begin(), arguments.end(),
                  [](const char* a) { return std::string_view(a) == "--help"; })) {
    std::printf("%s", tachlyn::standin::kUsage.data());  // no display needed for this
    return 0;
  }
  QApplication application(argc, argv);
  std::vector<std::string> texts;
  for (const QString& argument : application.arguments().mid(1)) {
    texts.push_back(argument.toStdString());
  }
  const std::vector<std::string_view> args(texts.begin(), texts.end());
  const auto parsed = tachlyn::standin::ParseOptions(args);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "LFS.exe: %s\n%s", error->c_str(), tachlyn::standin::kUsage.data());
    return 2;
  }
  const auto& options = std::get<tachlyn::standin::Options>(parsed);
  std::printf("started pid %lld\ncwd %s\n", QApplication::applicationPid(),
              qPrintable(QDir::currentPath()));
  for (const QString& argument : application.arguments()) {
    std::printf("arg %s\n", qPrintable(argument));
  }
  std::fflush(stdout);

  tachlyn::standin::StandinLink link(options);
  if (!link.InsimError().isEmpty()) {
    std::fprintf(stderr, "LFS.exe: InSim port %u: %s\n", *options.insim_port,
                 qPrintable(link.InsimError()));
  }
  tachlyn::standin::StandinWindow window(link);
  window.show();
  if (options.duration) {
    QTimer::singleShot(static_cast<int>(*options.duration * 1000), &application,
                       &QApplication::quit);
  }
  return QApplication::exec();
}
