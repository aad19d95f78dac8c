// The dashboard program on Windows: the window Form1 with the core behind it.
// winsock2.h, which the server includes, before windows.h.
#include <winsock2.h>
//
#include <windows.h>

#include <string>
#include <system_error>

#include "app/app.h"
#include "app/win32/paced_message_loop.h"
#include "app/win32/paint_log.h"
#include "app/win32/single_instance.h"
#include "app/win32/win32_dialogs.h"
#include "app/win32/win32_environment.h"
#include "app/win32/win32_second_screen.h"
#include "core/win32/wide_text.h"
#include "dashboard/win32/form1_window.h"
#include "dashboard/win32/win32_view.h"
#include "desktop/platform_desktop.h"
#include "link/win32/win32_link.h"

namespace {

// The program cannot run without its window: it says why and ends, where it would otherwise wait
// for messages that never come, with nothing on the screen.
int EndWithoutWindow(tachlyn::Environment& environment, DWORD error) {
  const std::string text =
      "The window could not be created: " +
      (error != 0 ? std::system_category().message(static_cast<int>(error)) : "no reason given") +
      ".";
  environment.WriteStandardError("tachlyn: " + text);
  MessageBoxW(nullptr, tachlyn::win32::Widen(text).c_str(), L"Tachlyn", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using namespace tachlyn;
  const SingleInstance instance;
  if (!instance.First()) {
    BringToFront(Win32Form1Window::kClassName, Win32Form1Window::kStripMark);
    return 0;
  }
  Win32Environment environment;
  Win32Form1Window window;
  if (window.Handle() == nullptr) return EndWithoutWindow(environment, window.CreationError());
  Win32View view(window);
  // The core draws through the mirror, which keeps what the strip shows for the second screen.
  MirrorView strip(view);
  SecondScreenServer server;
  Win32SecondScreen second_screen(server, strip, window.Handle());
  Win32Link link;
  const auto desktop = CreatePlatformDesktop();
  Win32Dialogs dialogs(window.Handle());
  Win32Clock clock;
  App app(Ports{strip, link, *desktop, dialogs, clock, environment, second_screen});
  window.Attach(app);
  window.ObservePaints(PaintLogger());
  link.SetReceiver([&app](std::span<const std::uint8_t> datagram, std::uint16_t source_port) {
    app.IdUDPServer1UDPRead(datagram, source_port);
  });

  app.FormCreate();
  if (app.EndRequested()) return 0;
  window.Show();
  // Until the window is destroyed at the end of the shutdown (or Terminate asks for the end).
  return win32::RunPacedMessageLoop(window, link);
}
