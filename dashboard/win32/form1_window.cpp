#include "dashboard/win32/form1_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "core/win32/wide_text.h"
#include "core/win32/window_class.h"
#include "core/win32/window_procedure.h"
#include "dashboard/form1_design.h"
#include "dashboard/win32/form1_layout.h"

namespace tachlyn {
namespace {

using win32::layout::kEdit;
using win32::layout::kGrid;
using win32::layout::kWindow;

constexpr double kBaseDpi = 96.0;
constexpr UINT_PTR kEditId = 1;
constexpr UINT_PTR kEditSubclass = 1;
// The window's own timers have the ids from 1 on, one per Timer id, in their order.
constexpr UINT_PTR kFirstTimerId = 1;

constexpr auto kLabelRows = win32::layout::RowsById(win32::layout::kLabels);
constexpr auto kPictureRows = win32::layout::RowsById(win32::layout::kPictures);
constexpr auto kGaugeRows = win32::layout::RowsById(win32::layout::kGauges);

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

void RegisterFormClass(WNDPROC procedure) {
  static const ATOM registered = win32::RegisterWindowClass(
      {.name = Win32Form1Window::kClassName,
       .procedure = procedure,
       .cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)),  // IDC_ARROW
       .icon = LoadIconW(ThisModule(), MAKEINTRESOURCEW(1)),
       // A DC of the window's own, kept from paint to paint: a DC from the shared cache is set
       // up anew at every paint, its font selected again (under Wine, reading the X resources).
       .style = CS_OWNDC});
  static_cast<void>(registered);
}

template <typename Component, typename Layout, std::size_t N, typename... Extra>
std::vector<Component> Components(const std::array<Layout, N>& table, Extra&... extra) {
  std::vector<Component> components;
  components.reserve(N);
  for (const Layout& design : table)
    components.emplace_back(design, extra...);
  return components;
}

}  // namespace

Win32Form1Window::Win32Form1Window()
    : labels_(Components<win32::DashLabel>(win32::layout::kLabels, fonts_)),
      pictures_(Components<win32::DashPicture>(win32::layout::kPictures, artwork_)),
      gauges_(Components<win32::DashGauge>(win32::layout::kGauges)),
      grid_(kGrid, fonts_.For(kGrid.font)),
      // The menu's flags at the system's DPI, the primary monitor's: a menu item's picture is set
      // once, and the menu is drawn at the DPI of the monitor it opens on.
      menu_(artwork_.Get(win32::Widen(design::kLanguageMenuArtwork), false,
                         GetDpiForSystem() / kBaseDpi)),
      edit_brush_(CreateSolidBrush(win32::ToColorRef(kEdit.back))) {
  for (const Timer id : kAllTimers)
    timers_[Index(id)] = {design::kTimerIntervals[Index(id)]};
  RegisterFormClass(win32::WindowProcedure<Win32Form1Window, &Win32Form1Window::window_,
                                           &Win32Form1Window::HandleMessage>);
  const std::wstring title = win32::Widen(kWindow.title);
  CreateWindowExW(0, kClassName, title.c_str(), WS_POPUP | WS_CLIPCHILDREN, kWindow.client.left,
                  kWindow.client.top, kWindow.client.width, kWindow.client.height, nullptr, nullptr,
                  ThisModule(), this);
  if (window_ == nullptr) {
    creation_error_ = GetLastError();
    return;
  }
  SetPropW(window_, kStripMark, window_);
  CreateEditBox();
}

Win32Form1Window::~Win32Form1Window() {
  if (window_ == nullptr) return;
  // The window goes with the object: its last messages no longer reach it.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

win32::DashLabel& Win32Form1Window::LabelOf(Label id) { return labels_[kLabelRows[Index(id)]]; }

win32::DashPicture& Win32Form1Window::PictureOf(Picture id) {
  return pictures_[kPictureRows[Index(id)]];
}

win32::DashGauge& Win32Form1Window::GaugeOf(Gauge id) { return gauges_[kGaugeRows[Index(id)]]; }

void Win32Form1Window::CreateEditBox() {
  const std::wstring text = win32::Widen(kEdit.caption);
  edit_ =
      CreateWindowExW(0, L"EDIT", text.c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | ES_NOHIDESEL,
                      kEdit.box.left, kEdit.box.top, kEdit.box.width, kEdit.box.height, window_,
                      reinterpret_cast<HMENU>(kEditId), ThisModule(), nullptr);
  PlaceEditBox();
  SendMessageW(edit_, EM_SETLIMITTEXT, static_cast<WPARAM>(kEdit.max_length), 0);
  SetWindowSubclass(edit_, EditProc, kEditSubclass, reinterpret_cast<DWORD_PTR>(this));
}

// A new font resets the box's margins to the font's: they are set to none after it.
void Win32Form1Window::PlaceEditBox() {
  const win32::layout::Box box = win32::layout::Scaled(kEdit.box, scale_);
  SetWindowPos(edit_, nullptr, box.left, box.top, box.width, box.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(edit_, WM_SETFONT,
               reinterpret_cast<WPARAM>(fonts_.For(kEdit.font, scale_).handle.get()), TRUE);
  SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void Win32Form1Window::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (win32::DashLabel& label : labels_)
    label.SetScale(scale, fonts_);
  for (win32::DashPicture& picture : pictures_)
    picture.SetScale(scale);
  for (win32::DashGauge& gauge : gauges_)
    gauge.SetScale(scale);
  grid_.SetScale(scale, fonts_.For(kGrid.font, scale));
  if (window_ == nullptr) return;
  PlaceEditBox();
  RECT client{};
  GetClientRect(window_, &client);
  Invalidate(client);
}

// Not activated: the start-up has handed the keyboard to the simulator, and a key meant for it
// would land in Edit1.
void Win32Form1Window::Show() {
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

LRESULT Win32Form1Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_TIMER:
      OnTimerMessage(wparam);
      return 0;
    case win32::FramePacer::kFrameDueMessage:
      PaintDue();
      return 0;
    case WM_CONTEXTMENU:
      OpenMenu(lparam);
      return 0;
    case WM_DPICHANGED:
      // The core docks the strip anew rather than taking the size Windows suggests.
      if (app_ != nullptr) app_->ScreenScaleChanged();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      LightSwitchButton(message, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    case WM_COMMAND:
      if (HIWORD(wparam) == EN_CHANGE && reinterpret_cast<HWND>(lparam) == edit_ &&
          app_ != nullptr) {
        app_->Edit1Change();
      }
      return 0;
    case WM_CTLCOLOREDIT: {
      const auto dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, win32::ToColorRef(kEdit.text));
      SetBkColor(dc, win32::ToColorRef(kEdit.back));
      return reinterpret_cast<LRESULT>(edit_brush_.get());
    }
    case WM_ACTIVATE:
      // Edit1 is the only control in the tab order: it has the focus whenever the window is
      // active.
      if (LOWORD(wparam) != WA_INACTIVE) SetFocus(edit_);
      return 0;
    case WM_SETFOCUS:
      SetFocus(edit_);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_QUERYENDSESSION:
      // The session may end: the program closes within WM_ENDSESSION, and Windows shows why it
      // waits for it meanwhile. A refusal would stop the log-off at the program.
      if (app_ != nullptr) {
        ShutdownBlockReasonCreate(window_, win32::Widen(app_->EndSessionReason()).c_str());
      }
      return TRUE;
    case WM_ENDSESSION:
      // The process ends soon after this returns: the whole shutdown runs now. The reason goes
      // with the window; a session that goes on after all takes it back.
      if (wparam != FALSE && app_ != nullptr && app_->EndSession()) {
        CloseNow();
      } else {
        ShutdownBlockReasonDestroy(window_);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      RemovePropW(window_, kStripMark);
      edit_ = nullptr;
      return DefWindowProcW(std::exchange(window_, nullptr), message, wparam, lparam);
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT CALLBACK Win32Form1Window::EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                            UINT_PTR, DWORD_PTR self) {
  return reinterpret_cast<Win32Form1Window*>(self)->HandleEditMessage(edit, message, wparam,
                                                                      lparam);
}

// Every character typed into Edit1 is first offered to the core, which answers whether the box
// takes it. A character beyond the 16-bit range arrives in two halves and is offered whole.
LRESULT Win32Form1Window::HandleEditMessage(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CHAR: {
      const auto unit = static_cast<char16_t>(wparam);
      if (unit >= 0xD800 && unit < 0xDC00) {
        high_surrogate_ = unit;
        return 0;
      }
      char32_t typed = unit;
      const char16_t high = std::exchange(high_surrogate_, 0);
      if (high != 0 && unit >= 0xDC00 && unit < 0xE000) {
        typed = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
      }
      if (app_ != nullptr && !app_->Edit1KeyPress(typed)) return 0;
      if (typed > 0xFFFF) DefSubclassProc(edit, WM_CHAR, high, lparam);
      return DefSubclassProc(edit, WM_CHAR, wparam, lparam);
    }
    case WM_CONTEXTMENU:
      // The box's own menu would paste text past the core; the window's popup menu opens.
      OpenMenu(lparam);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, EditProc, kEditSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

void Win32Form1Window::Invalidate(const RECT& area) {
  if (window_ != nullptr && IsRectEmpty(&area) == FALSE) pacer_.Invalidate(window_, area);
}

void Win32Form1Window::Paint() {
  pacer_.Painting(window_);
  PAINTSTRUCT paint{};
  HDC screen = BeginPaint(window_, &paint);
  PaintArea(screen, paint.rcPaint);
  EndPaint(window_, &paint);
  if (painted_) painted_();
}

void Win32Form1Window::PaintDue() {
  if (pacer_.FrameDue()) PaintGathered();
}

// The changes the pacer has gathered, drawn through the window's DC from GetDC: no paint message,
// and no update region to fetch from the window manager.
void Win32Form1Window::PaintGathered() {
  const HRGN changed = pacer_.Gathered();
  RECT area{};
  GetRgnBox(changed, &area);
  const HDC screen = GetDC(window_);
  SelectClipRgn(screen, changed);
  PaintArea(screen, area, changed);
  SelectClipRgn(screen, nullptr);  // the DC is the window's own: the next paint starts unclipped
  ReleaseDC(window_, screen);
  pacer_.Painted();
  if (painted_) painted_();
}

// Drawn into a back buffer of the window's size, kept from paint to paint with its DCs: making
// them anew for every paint costs a round trip to the window manager under Wine.
// The components outside a region of changes are not drawn at all, and those in it only within
// it: with many small changes far apart, their bounding box is most of the strip.
void Win32Form1Window::PaintArea(HDC target, const RECT& area, HRGN changed) const {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  back_.Cover(area);
  const HDC back = back_.Dc();
  SelectClipRgn(back, changed);
  if (changed == nullptr) IntersectClipRect(back, area.left, area.top, area.right, area.bottom);
  DrawComponents(back, area, changed);
  BitBlt(target, area.left, area.top, width, height, back, area.left, area.top, SRCCOPY);
}

// The window colour first (it shows right of the design width), then the components in paint
// order, then the grid over all of them.
void Win32Form1Window::DrawComponents(HDC dc, const RECT& area, HRGN changed) const {
  win32::FillSolid(dc, area, kWindow.back);
  const auto touches = [&area, changed](const RECT& rect) {
    RECT overlap{};
    if (changed != nullptr) return RectInRegion(changed, &rect) != FALSE;
    return IntersectRect(&overlap, &rect, &area) != FALSE;
  };
  for (const win32::layout::PaintStep& step : win32::layout::kPaintOrder) {
    switch (step.kind) {
      case win32::layout::Kind::Label:
        if (const auto& label = labels_[step.row];
            label.Visible() && touches(win32::ToRect(label.Box()))) {
          label.Paint(dc);
        }
        break;
      case win32::layout::Kind::Picture:
        if (const auto& picture = pictures_[step.row];
            picture.Visible() && touches(win32::ToRect(picture.Box()))) {
          picture.Paint(dc);
        }
        break;
      case win32::layout::Kind::Gauge:
        if (const auto& gauge = gauges_[step.row];
            gauge.Visible() && touches(win32::ToRect(gauge.Box()))) {
          gauge.Paint(dc);
        }
        break;
    }
  }
  if (touches(grid_.Box())) grid_.Paint(dc);
}

void Win32Form1Window::OpenMenu(LPARAM screen_point) {
  POINT at{GET_X_LPARAM(screen_point), GET_Y_LPARAM(screen_point)};
  if (screen_point == -1) GetCursorPos(&at);  // opened from the keyboard
  const std::optional<MenuItem> picked = menu_.Track(window_, at);
  if (picked && app_ != nullptr) app_->OnMenuClick(*picked);
}

// A click on the light switch: the left button pressed and released over the visible picture.
void Win32Form1Window::LightSwitchButton(UINT message, POINT point) {
  const win32::DashPicture& light_switch = PictureOf(Picture::imgDS);
  const bool over = light_switch.Visible() && light_switch.Contains(point);
  if (message == WM_LBUTTONDOWN) {
    switch_pressed_ = over;
    if (over) SetCapture(window_);
    return;
  }
  if (!std::exchange(switch_pressed_, false)) return;
  ReleaseCapture();
  if (over && app_ != nullptr) app_->imgDSClick();
}

void Win32Form1Window::OnTimerMessage(UINT_PTR id) {
  if (id < kFirstTimerId || id >= kFirstTimerId + kTimerNames.size()) return;
  const auto timer = static_cast<Timer>(id - kFirstTimerId);
  if (TimerEnabled(timer) && app_ != nullptr) app_->OnTimer(timer);
}

// A running timer given a new interval starts that interval afresh.
void Win32Form1Window::SetTimerInterval(Timer timer, int milliseconds) {
  TimerState& state = timers_[Index(timer)];
  if (state.interval == milliseconds) return;
  state.interval = milliseconds;
  if (state.enabled) {
    SetTimer(window_, kFirstTimerId + Index(timer), static_cast<UINT>(milliseconds), nullptr);
  }
}

void Win32Form1Window::SetTimerEnabled(Timer timer, bool enabled) {
  TimerState& state = timers_[Index(timer)];
  if (state.enabled == enabled) return;
  state.enabled = enabled;
  if (enabled) {
    SetTimer(window_, kFirstTimerId + Index(timer), static_cast<UINT>(state.interval), nullptr);
  } else {
    KillTimer(window_, kFirstTimerId + Index(timer));
  }
}

void Win32Form1Window::Close() {
  if (app_ != nullptr && !app_->FormCloseQuery()) return;
  CloseNow();
}

void Win32Form1Window::CloseNow() {
  if (std::exchange(closed_, true)) return;
  if (app_ != nullptr) app_->FormClose();
  DestroyWindow(window_);
}

}  // namespace tachlyn
