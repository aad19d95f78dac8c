// The strip scales itself (core/strip_scale.h), in the X server's pixels: the pixels the desktop
// measures the screen and moves the simulator's window in. Qt's own scaling of window geometry
// would place the strip in pixels of another size, and at a fractional scale could not place it on
// every pixel row at all; the program switches it off and takes the scale the user asked Qt for
// as a part of the screen's scale instead.
#pragma once

class QWidget;

namespace tachlyn {

// Before the QApplication is made: switches Qt's high-DPI scaling off and answers the scale
// factor the user gave Qt (QT_SCALE_FACTOR; 1 when none), which Qt then no longer applies.
double TakeOverToolkitScaling();

// The scale the system gives the screen `window` is on: its logical DPI (on X11 the desktop's
// Xft.dpi) over 96.
double ScreenScaleOf(const QWidget& window);

}  // namespace tachlyn
