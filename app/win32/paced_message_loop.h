// The message loop of the program's thread. Beside the thread's messages it waits for two
// timers exact to about a millisecond: one set to the time the window's pacer holds its changes
// until, so that a held paint costs no message and no other thread; one that goes off once a
// frame while the link's listeners are polled, and each frame reads every datagram that came
// meanwhile, with no message and no wake-up for each. Under Wine each message posted and
// fetched, each wake-up and each wait is a round trip to its server.
// While a modal loop (a window moved or sized, a menu, a box, the file dialog) dispatches the
// messages, the pacer and the link wake the thread with messages again (ModalLoopWatch).
#pragma once

#include "dashboard/win32/form1_window.h"
#include "link/win32/win32_link.h"

namespace tachlyn::win32 {

// Dispatches the thread's messages, paints `window`'s changes when due and polls `link`, until a
// quit message arrives; answers its code.
int RunPacedMessageLoop(Win32Form1Window& window, Win32Link& link);

}  // namespace tachlyn::win32
