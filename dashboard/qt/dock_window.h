// The strip reserving its rows at the bottom of the screen (_NET_WM_STRUT_PARTIAL), so that a
// window manager keeps other windows (a maximised simulator among them) out of them, and a dock
// window (_NET_WM_WINDOW_TYPE_DOCK), which window managers and compositors leave where it is and
// keep above the simulator. Nothing on a platform other than X11.
#pragma once

#include <QRect>

class QWidget;

namespace tachlyn {

// The window type; set before the window is mapped, where a window manager
// reads it.
void DeclareDock(QWidget& window);
// The rows from the top of `place` down to the bottom of the screen, across the place's width.
void ReserveRowsBelow(QWidget& window, const QRect& place);

}  // namespace tachlyn
