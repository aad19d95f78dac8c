// LFS.exe, the simulator stand-in: "/Insim=PORT" opens its InSim port; see kUsage for the rest.
// It reports on standard output how it was started and everything it receives, one line each,
// so that a test or a user can follow what the dashboard did to it.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "sim/standin_core.h"
#include "sim/standin_link.h"
#include "sim/standin_window.h"

int main(int argc, char** argv) {
  const std::span argv_span(argv, static_cast<std::size_t>(argc));
  const std::vector<std::string> arguments(argv_span.begin(), argv_span.end());
  // No display is needed for --help and bad options.
  const auto options = tachlyn::standin::OptionsOrExit(std::span(arguments).subspan(1));
  if (const int* exit_status = std::get_if<int>(&options)) return *exit_status;

  QApplication application(argc, argv);
  tachlyn::standin::PrintStart(QApplication::applicationPid(), QDir::currentPath().toStdString(),
                               arguments);
  tachlyn::standin::StandinLink link(std::get<tachlyn::standin::Options>(options));
  if (!link.InsimPort().ok()) {
    std::fprintf(stderr, "LFS.exe: InSim port %u: %s\n", *link.options().insim_port,
                 link.InsimPort().error().c_str());
  }
  tachlyn::standin::StandinWindow window(link);
  window.show();
  if (const auto duration = link.options().duration) {
    QTimer::singleShot(static_cast<int>(*duration * 1000), &application, &QApplication::quit);
  }
  return QApplication::exec();
}
