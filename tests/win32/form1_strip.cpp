// Shows the Win32 window Form1 as the program starts it, then with every lamp lit and every
// readout showing a value, docked at the bottom of the work area at its scale: for a look or a
// screenshot (scripts/windows-screenshot.sh). An argument gives the seconds until it ends (default:
// until the window is closed).
#include <windows.h>

#include <cwchar>

#include "core/strip_scale.h"
#include "core/win32/run_until_quit.h"
#include "form1_showcase.h"
#include "win32_core.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  using namespace tachlyn;
  testing::Win32Core core;
  core.app.FormCreate();
  testing::LightEverything(core.view);

  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int height = ScaledPixels(kDesignHeight, core.view.Scale());
  core.view.PlaceWindow({work.left, work.bottom - height, work.right - work.left, height});
  core.window.Show();

  win32::RunUntilQuit(std::wcstol(arguments, nullptr, 10));
  return 0;
}
