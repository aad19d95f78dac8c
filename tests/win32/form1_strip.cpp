// Shows the Win32 window Form1 as the program starts it, then with every lamp lit and every
// readout showing a value, docked at the bottom of the work area: for a look or a screenshot
// (scripts/windows-screenshot.sh). An argument gives the seconds until it ends (default: until
// the window is closed).
#include <windows.h>

#include <cwchar>

#include "form1_showcase.h"
#include "win32_core.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  using namespace tachlyn;
  testing::Win32Core core;
  core.app.FormCreate();
  testing::LightEverything(core.view);

  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int height = core.view.WindowPlace().height;
  core.view.PlaceWindow({work.left, work.bottom - height, work.right - work.left, height});
  core.window.Show();

  if (const long seconds = std::wcstol(arguments, nullptr, 10); seconds > 0) {
    SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000),
             [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
  }
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
