// The dashboard window Form1 on Win32: a borderless popup window that draws the components of
// resources/Form1.ui (labels, pictures, gauges and the standings grid) into a memory DC and
// copies them to the screen once per paint, with the hotkey box Edit1 as a native EDIT control
// over them, the popup menu PopupMenu1 and a timer for each Timer id. It forwards every event of
// the window to the core once attached: menu picks, timers, the light switch imgDS, the hotkey
// input and close requests.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <vector>

#include "core/components.h"
#include "core/form_events.h"
#include "dashboard/win32/artwork.h"
#include "dashboard/win32/back_buffer.h"
#include "dashboard/win32/dash_fonts.h"
#include "dashboard/win32/dash_gauge.h"
#include "dashboard/win32/dash_grid.h"
#include "dashboard/win32/dash_label.h"
#include "dashboard/win32/dash_picture.h"
#include "dashboard/win32/frame_pacer.h"
#include "dashboard/win32/gdi.h"
#include "dashboard/win32/popup_menu.h"

namespace tachlyn {

class Win32Form1Window {
 public:
  // The window's class name, as FindWindow knows it.
  static constexpr const wchar_t* kClassName = L"TForm1";
  // The window property that tells it from other programs' windows of that class.
  static constexpr const wchar_t* kStripMark = L"Tachlyn.Strip";

  Win32Form1Window();
  ~Win32Form1Window();
  Win32Form1Window(const Win32Form1Window&) = delete;
  Win32Form1Window& operator=(const Win32Form1Window&) = delete;

  // From now on the window's events go to `events`.
  void Attach(FormEvents& events) { app_ = &events; }
  // `painted` runs at the end of every paint.
  void ObservePaints(std::function<void()> painted) { painted_ = std::move(painted); }
  // Shows the window without activating it.
  void Show();

  // Places every component, its font and its picture at `scale` (core/strip_scale.h) and paints
  // the window anew; the window's own place and size are the core's to set.
  void SetScale(double scale);
  [[nodiscard]] double Scale() const { return scale_; }

  // Null when Windows could not make the window; CreationError() then tells why (0: unknown).
  [[nodiscard]] HWND Handle() const { return window_; }
  [[nodiscard]] DWORD CreationError() const { return creation_error_; }
  [[nodiscard]] HWND EditBox() const { return edit_; }

  [[nodiscard]] win32::DashLabel& LabelOf(Label id);
  [[nodiscard]] win32::DashPicture& PictureOf(Picture id);
  [[nodiscard]] win32::DashGauge& GaugeOf(Gauge id);
  [[nodiscard]] win32::DashGrid& Grid() { return grid_; }
  [[nodiscard]] win32::PopupMenu& Menu() { return menu_; }
  [[nodiscard]] win32::ArtworkCache& Artwork() { return artwork_; }
  [[nodiscard]] win32::FramePacer& Pacer() { return pacer_; }

  // Applies `change` to a component; when it changed, the places it covered before and covers
  // now are repainted, as far as it is visible.
  template <typename Component, typename Change>
  void Update(Component& component, Change change) {
    const RECT before = win32::ToRect(component.Box());
    const bool was_visible = component.Visible();
    if (!change(component)) return;
    if (was_visible) Invalidate(before);
    if (component.Visible()) Invalidate(win32::ToRect(component.Box()));
  }
  void Invalidate(const RECT& area);
  // The pacer's changes are due: they are painted, if a paint Windows asked for has not taken
  // them along.
  void PaintDue();

  // Timers: setting the interval or the enabled state a timer already has leaves it running.
  void SetTimerInterval(Timer timer, int milliseconds);
  void SetTimerEnabled(Timer timer, bool enabled);
  [[nodiscard]] int TimerInterval(Timer timer) const { return timers_[Index(timer)].interval; }
  [[nodiscard]] bool TimerEnabled(Timer timer) const { return timers_[Index(timer)].enabled; }

  // Draws `area` of the client area into `target` at the same place, as WM_PAINT does.
  // With `changed`, only that region of it is drawn and copied (`area` is its bounding box).
  void PaintArea(HDC target, const RECT& area, HRGN changed = nullptr) const;

 private:
  struct TimerState {
    int interval;
    bool enabled = false;
  };
  template <typename Id>
  static constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }

  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleEditMessage(HWND edit, UINT message, WPARAM wparam, LPARAM lparam);
  void CreateEditBox();
  void PlaceEditBox();
  void Paint();
  void PaintGathered();
  void DrawComponents(HDC dc, const RECT& area, HRGN changed) const;
  void OpenMenu(LPARAM screen_point);
  void OnTimerMessage(UINT_PTR id);
  void LightSwitchButton(UINT message, POINT point);
  void Close();
  void CloseNow();

  FormEvents* app_ = nullptr;
  std::function<void()> painted_;
  win32::DashFonts fonts_;  // before back_, whose DC holds one of them
  win32::ArtworkCache artwork_;
  // In the order of the layout's tables, which is the paint order.
  std::vector<win32::DashLabel> labels_;
  std::vector<win32::DashPicture> pictures_;
  std::vector<win32::DashGauge> gauges_;
  win32::DashGrid grid_;
  win32::PopupMenu menu_;
  std::array<TimerState, kTimerNames.size()> timers_;
  win32::FramePacer pacer_;
  mutable win32::BackBuffer back_;  // a cache of the paint
  win32::UniqueBrush edit_brush_;
  HWND window_ = nullptr;  // destroyed with the object, or closed before
  DWORD creation_error_ = 0;
  HWND edit_ = nullptr;          // a child: destroyed with the window
  char16_t high_surrogate_ = 0;  // the first half of a character typed into Edit1
  bool switch_pressed_ = false;
  bool closed_ = false;
  double scale_ = 1.0;
};

}  // namespace tachlyn
