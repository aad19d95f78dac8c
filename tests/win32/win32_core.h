// The program as tachlyn.exe puts it together around the Win32 window and view, with a recording
// link and scripted desktop, dialogs, clock and environment, so that nothing outside is touched.
#pragma once

#include "app/app.h"
#include "app/temp_folder.h"
#include "dashboard/win32/form1_window.h"
#include "dashboard/win32/win32_view.h"
#include "headless/scripted_platform.h"

namespace tachlyn::testing {

struct Win32Core : ScriptedPlatform {
  Win32Core() {
    window.Attach(app);
    // Settings of a user who starts the simulator by hand; the start-up then needs no dialog. Any
    // existing file stands for lfs.exe, which is never started.
    const std::string ini = folder.Path("Tachlyn.ini");
    folder.Write("Tachlyn.ini",
                 "[Language]\nLanguage=1\n[LFS]\nLoad LFS at start=0\n"
                 "Complete path to lfs.exe=" +
                     ini + "\n");
    environment.folder = folder.Folder();
  }

  TempFolder folder;  // the executable's folder, with Tachlyn.ini
  Win32Form1Window window;
  Win32View view{window};
  App app{PortsWith(view)};
};

}  // namespace tachlyn::testing
