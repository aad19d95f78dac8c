// The View port: everything the program logic may do to the dashboard window. The logic never
// draws; it sets properties of the named components (core/components.h) through this
// interface, so that it runs the same against the Qt window and against a recording view.
//
// Texts are UTF-8. A value equal to the current one must not cause a repaint, and setting a
// timer's interval or enabled state to the value it already has leaves it running undisturbed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/components.h"

namespace tachlyn {

struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class View {
 public:
  virtual ~View() = default;

  // Labels.
  virtual void SetCaption(Label label, std::string_view text) = 0;
  virtual void SetFontColor(Label label, Colour colour) = 0;

  // Visibility of every visual component; reads answer the component's own state.
  virtual void SetVisible(Label label, bool visible) = 0;
  virtual void SetVisible(Picture picture, bool visible) = 0;
  virtual void SetVisible(Gauge gauge, bool visible) = 0;
  [[nodiscard]] virtual bool IsVisible(Label label) const = 0;
  [[nodiscard]] virtual bool IsVisible(Picture picture) const = 0;
  [[nodiscard]] virtual bool IsVisible(Gauge gauge) const = 0;

  // Pictures: load picture `index` of an image list.
  virtual void SetPicture(Picture picture, ImageList list, int index) = 0;

  // Gauges: the gauge clamps the progress to its own range (gFuel 1..100, the others 0..100).
  virtual void SetProgress(Gauge gauge, std::int64_t progress) = 0;
  virtual void SetBackColor(Gauge gauge, Colour colour) = 0;

  // Timers. The view fires the core's handler of a timer when it expires.
  virtual void SetTimerInterval(Timer timer, int milliseconds) = 0;
  virtual void SetTimerEnabled(Timer timer, bool enabled) = 0;
  [[nodiscard]] virtual int TimerInterval(Timer timer) const = 0;
  [[nodiscard]] virtual bool TimerEnabled(Timer timer) const = 0;

  // Popup menu. The logic owns the ticks (radio groups included) and sets each one it changes.
  virtual void SetMenuCaption(MenuItem item, std::string_view caption) = 0;
  virtual void SetMenuChecked(MenuItem item, bool checked) = 0;

  // Standings grid StringGrid1.
  virtual void SetCell(int column, int row, std::string_view text) = 0;
  virtual void SetColumnWidth(int column, int pixels) = 0;
  virtual void SetSelectedRow(int row) = 0;

  // Hotkey input Edit1: its text and the caret position (characters before the caret).
  virtual void SetEditText(std::string_view text) = 0;
  [[nodiscard]] virtual std::string EditText() const = 0;
  [[nodiscard]] virtual int EditCaret() const = 0;
  virtual void SetEditCaret(int position) = 0;

  // The window Form1 itself, in the pixels the screen is measured in (Desktop::PrimaryScreenSize).
  virtual void PlaceWindow(WindowRect rect) = 0;  // borderless, at this place and size
  [[nodiscard]] virtual WindowRect WindowPlace() const = 0;
  // The scale the strip is drawn at (core/strip_scale.h): its parts, fonts and pictures, from
  // their design at once. 1 draws the design pixel for pixel.
  virtual void SetScale(double scale) = 0;
  [[nodiscard]] virtual double Scale() const = 0;
  // The scale the system gives the screen the window is on (its DPI over 96).
  [[nodiscard]] virtual double ScreenScale() const = 0;
  virtual void ProcessPendingEvents() = 0;  // let pending window events run once
  virtual void RequestClose() = 0;          // ask the window to close (passes FormCloseQuery)
};

}  // namespace tachlyn
