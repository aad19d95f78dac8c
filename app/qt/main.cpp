// The dashboard program: the window Form1 with the core behind it.
#include <QApplication>
#include <QStyleHints>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/qt/paint_times.h"
#include "app/qt/platform_choice.h"
#include "app/qt/qt_dialogs.h"
#include "app/qt/qt_environment.h"
#include "app/qt/qt_second_screen.h"
#include "app/qt/single_instance.h"
#include "app/qt/termination_requests.h"
#include "dashboard/qt/form1_window.h"
#include "dashboard/qt/qt_view.h"
#include "dashboard/qt/toolkit_scaling.h"
#include "desktop/platform_desktop.h"
#include "link/qt/qt_link.h"

int main(int argc, char* argv[]) {
  using namespace tachlyn;
  // Before the toolkit needs a display: --help and --version work without one.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLineOutcome command_line = ReadCommandLine(arguments);
  if (!command_line.start_dashboard) {
    std::cout << command_line.standard_output;
    std::cerr << command_line.standard_error;
    return command_line.exit_status;
  }
  // A file that cannot be written ends the program before anything else happens.
  std::optional<recording::Writer> recording;
  if (!command_line.record_path.empty()) {
    auto opened = recording::Writer::Open(command_line.record_path);
    if (!opened.ok()) {
      std::cerr << "tachlyn: --record: " << opened.error() << "\n";
      return 1;
    }
    recording = std::move(opened).value();
  }
  // The strip repaints small parts of itself up to 60 times a second. Sent in the X connection,
  // those parts cost the program and the X server less than a shared-memory image, after which
  // every paint has to wait for the server to be done with it.
  qputenv("QT_XCB_NO_MITSHM", "1");
  ChoosePlatformForSession(command_line.platform_argument);
  const double toolkit_factor = TakeOverToolkitScaling();
  QApplication application(argc, argv);
  TellWhenTheStripCannotDock();
  // The caret of the hotkey box stays lit: a blinking one would wake the idle dashboard twice a
  // second to repaint it.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  SingleInstance instance(InstancePlace());
  if (!instance.First()) return 0;

  Form1Window window;
  instance.OnSecondStart([&window] {
    window.raise();
    window.activateWindow();
  });
  QtView view(window, toolkit_factor);
  // The core draws through the mirror, which keeps what the strip shows for the second screen.
  MirrorView strip(view);
  SecondScreenServer server;
  QtSecondScreen second_screen(server, strip, &window);
  QtLink link;
  const auto desktop = CreatePlatformDesktop();
  QtDialogs dialogs(&window);
  QtClock clock;
  QtEnvironment environment;
  App app(Ports{strip, link, *desktop, dialogs, clock, environment, second_screen});
  const TerminationRequests termination(
      [&app, &dialogs](int signal) {
        switch (app.TerminationSignal()) {
          case App::AfterSignal::EndNow:
            EndBySignal(signal);
          case App::AfterSignal::CancelQuestions:
            dialogs.CancelAll();
            break;
          case App::AfterSignal::Wait:
            break;
        }
      },
      [&window] { window.close(); });
  window.Attach(app);
  const auto paint_times = PaintTimes::FromEnvironment();
  if (paint_times != nullptr) {
    link.ObserveArrivals([&paint_times](std::int64_t arrival_ns, std::size_t size) {
      paint_times->Arrived(arrival_ns, size);
    });
    window.ObservePaints([&paint_times] { paint_times->Painted(); });
    paint_times->SetChangeQuery([&window] { return window.TakeRepaintRequests(); });
  }
  if (recording) link.Record(std::move(*recording));
  link.SetReceiver([&app](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    app.IdUDPServer1UDPRead(datagram, source_port);
  });

  app.FormCreate();
  if (app.EndRequested()) return 0;
  window.show();
  return QApplication::exec();
}
