#include "desktop/arrangement.h"

namespace tachlyn {

std::optional<WindowMove> Arrangement::Rearangedisplay1Click() {
  Desktop& desktop = context_.ports.desktop;
  const ScreenSize screen = desktop.PrimaryScreenSize();
  const int w = screen.width;
  const int h = screen.height;
  int usable_top = 0;
  int usable_height = h;

  // The taskbar tests compare with half the screen width where one would expect the height;
  // they are kept as they are, so the strip lands where users of the program know it. A taskbar
  // that hides itself reserves nothing.
  if (const auto taskbar = desktop.TaskbarRect(); taskbar && !desktop.TaskbarAutoHidden()) {
    if (taskbar->top > w / 2 && taskbar->right >= w) {
      usable_height = taskbar->top;  // taskbar at the bottom
    } else if (taskbar->top < h / 2 && taskbar->bottom <= w / 2) {
      usable_top = taskbar->bottom;  // taskbar at the top
      usable_height = h - taskbar->bottom;
    }
  }

  View& view = context_.view();
  const int strip_height = ScaledPixels(kDashboardHeight, view.Scale());
  view.PlaceWindow({0, usable_top + usable_height - strip_height, w, strip_height});

  const auto lfs = desktop.FindSimulatorWindow();
  if (!lfs) return std::nullopt;
  const WindowMove moved =
      desktop.MoveWindow(*lfs, -4, usable_top - 20, w + 8, usable_height - strip_height + 20);
  desktop.BringWindowToTop(*lfs);
  MoveCursorAboveDisplay();
  return moved;
}

void Arrangement::BringLfsToFront() {
  Desktop& desktop = context_.ports.desktop;
  if (const auto lfs = desktop.FindSimulatorWindow()) {
    desktop.BringWindowToTop(*lfs);
    MoveCursorAboveDisplay();
  }
}

void Arrangement::MoveCursorAboveDisplay() {
  Desktop& desktop = context_.ports.desktop;
  const ScreenPoint cursor = desktop.CursorPos();
  desktop.SetCursorPos({cursor.x, context_.view().WindowPlace().top - kCursorAbove});
}

}  // namespace tachlyn
