// Top-level windows of other programs, found, measured, moved, activated and closed the way
// EWMH and ICCCM describe, with or without a window manager.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/desktop.h"
#include "desktop/x11/connection.h"

namespace tachlyn::x11 {

// The top-level client windows: the window manager's client list, then the mapped children of
// the root and their mapped children (clients inside the frames of a manager without a list).
std::vector<Window> TopLevelWindows(const Connection& x);
// The first top-level window whose title (_NET_WM_NAME, else WM_NAME) is exactly `title`.
std::optional<Window> FindWindowTitled(const Connection& x, std::string_view title);
// Whether the process has a top-level window (_NET_WM_PID), that is, has come up and waits for
// input.
bool HasWindowOfProcess(const Connection& x, long pid);
// The first top-level window of type _NET_WM_WINDOW_TYPE_DOCK of another process: the taskbar.
std::optional<Window> FindDockWindow(const Connection& x);
// A top-level window of this process that reserves rows or columns of the screen
// (_NET_WM_STRUT_PARTIAL): the dashboard docked as a dock window.
std::optional<Window> FindOwnStrutWindow(const Connection& x);
// The work area of the current desktop as the window manager publishes it (_NET_WORKAREA).
std::optional<ScreenRect> WorkArea(const Connection& x);

// The rectangle of the window with its frame, in root coordinates.
std::optional<ScreenRect> OuterRect(const Connection& x, Window window);
// Moves and resizes the window so that its frame, if it has one, lies at this place and size.
void MoveOuter(const Connection& x, Window window, int left, int top, int width, int height);

// Whether a running EWMH window manager announces this feature in _NET_SUPPORTED.
bool WindowManagerSupports(const Connection& x, Atom feature);
// Raises the window and gives it the keyboard focus.
void Activate(const Connection& x, Window window);
// Asks the window to close: WM_DELETE_WINDOW, else _NET_CLOSE_WINDOW through the manager.
void RequestClose(const Connection& x, Window window);

}  // namespace tachlyn::x11
