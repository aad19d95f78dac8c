/*
 * Carries out the View calls on the window's own components and keeps no state beside the
 * reference to the window. Labels, pictures and gauges are changed through Update, whose callback
 * passes on the component's answer; the grid's answers go to Invalidate. The edit box, the
 * window's place and the message queue are reached by Win32 calls, with the edit text converted
 * between the callers' UTF-8 and Windows' UTF-16.
 */
#include "dashboard/win32/win32_view.h"

#include <windows.h>

#include "core/win32/wide_text.h"
#include "dashboard/form1_design.h"
#include "dashboard/win32/form1_window.h"

namespace tachlyn {

using win32::DashGauge;
using win32::DashLabel;
using win32::DashPicture;

void Win32View::SetCaption(Label label, std::string_view text) {
  window_.Update(window_.LabelOf(label), [text](DashLabel& l) { return l.SetCaption(text); });
}

void Win32View::SetFontColor(Label label, Colour colour) {
  window_.Update(window_.LabelOf(label),
                 [colour](DashLabel& l) { return l.SetTextColour(colour); });
}

void Win32View::SetVisible(Label label, bool visible) {
  window_.Update(window_.LabelOf(label), [visible](DashLabel& l) { return l.SetVisible(visible); });
}

void Win32View::SetVisible(Picture picture, bool visible) {
  window_.Update(window_.PictureOf(picture),
                 [visible](DashPicture& p) { return p.SetVisible(visible); });
}

void Win32View::SetVisible(Gauge gauge, bool visible) {
  window_.Update(window_.GaugeOf(gauge), [visible](DashGauge& g) { return g.SetVisible(visible); });
}

bool Win32View::IsVisible(Label label) const { return window_.LabelOf(label).Visible(); }
bool Win32View::IsVisible(Picture picture) const { return window_.PictureOf(picture).Visible(); }
bool Win32View::IsVisible(Gauge gauge) const { return window_.GaugeOf(gauge).Visible(); }

void Win32View::SetPicture(Picture picture, ImageList list, int index) {
  const auto& artwork = design::kImageLists[static_cast<std::size_t>(list)].artwork;
  if (index < 0 || static_cast<std::size_t>(index) >= artwork.size()) return;
  const std::wstring stem = win32::Widen(artwork[static_cast<std::size_t>(index)]);
  // The callback holds `stem` by reference, so Update has to run it before it returns.
  window_.Update(window_.PictureOf(picture),
                 [&stem](DashPicture& p) { return p.SetArtwork(stem); });
}

void Win32View::SetProgress(Gauge gauge, std::int64_t progress) {
  window_.Update(window_.GaugeOf(gauge),
                 [progress](DashGauge& g) { return g.SetProgress(progress); });
}

void Win32View::SetBackColor(Gauge gauge, Colour colour) {
  window_.Update(window_.GaugeOf(gauge),
                 [colour](DashGauge& g) { return g.SetBackColour(colour); });
}

void Win32View::SetTimerInterval(Timer timer, int milliseconds) {
  window_.SetTimerInterval(timer, milliseconds);
}

void Win32View::SetTimerEnabled(Timer timer, bool enabled) {
  window_.SetTimerEnabled(timer, enabled);
}

int Win32View::TimerInterval(Timer timer) const { return window_.TimerInterval(timer); }
bool Win32View::TimerEnabled(Timer timer) const { return window_.TimerEnabled(timer); }

void Win32View::SetMenuCaption(MenuItem item, std::string_view caption) {
  window_.Menu().SetCaption(item, caption);
}

void Win32View::SetMenuChecked(MenuItem item, bool checked) {
  window_.Menu().SetChecked(item, checked);
}

void Win32View::SetCell(int column, int row, std::string_view text) {
  window_.Invalidate(window_.Grid().SetCell(column, row, text));
}

void Win32View::SetColumnWidth(int column, int pixels) {
  window_.Invalidate(window_.Grid().SetColumnWidth(column, pixels));
}

void Win32View::SetSelectedRow(int row) { window_.Invalidate(window_.Grid().SetSelectedRow(row)); }

void Win32View::SetEditText(std::string_view text) {
  // Setting even an equal text would move the caret to the start. A caller that needs the caret
  // elsewhere sets it after the text, as HeadlightRelay::Edit1Change does.
  if (EditText() == text) return;
  SetWindowTextW(window_.EditBox(), win32::Widen(text).c_str());
}

std::string Win32View::EditText() const {
  HWND edit = window_.EditBox();
  // One more than the length leaves room for the terminating null, which GetWindowTextW writes but
  // does not count: for one character the buffer holds 2, the call answers 1, and resize drops the
  // null.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return win32::Narrow(text);
}

int Win32View::EditCaret() const {
  DWORD caret = 0;
  // EM_GETSEL writes the selection's start through wParam, here null as it is not wanted, and its
  // end through lParam.
  SendMessageW(window_.EditBox(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  return static_cast<int>(caret);
}

void Win32View::SetEditCaret(int position) {
  if (EditCaret() == position) return;
  // Equal start and end place the caret without selecting anything.
  SendMessageW(window_.EditBox(), EM_SETSEL, static_cast<WPARAM>(position), position);
}

void Win32View::PlaceWindow(WindowRect rect) {
  // Keeps the window's place in the stacking order and does not activate it, so docking the strip
  // takes no keyboard focus.
  SetWindowPos(window_.Handle(), nullptr, rect.left, rect.top, rect.width, rect.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowRect Win32View::WindowPlace() const {
  RECT place{};
  GetWindowRect(window_.Handle(), &place);
  return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

void Win32View::SetScale(double scale) { window_.SetScale(scale); }
double Win32View::Scale() const { return window_.Scale(); }

// The DPI of the monitor the window is on (the program is aware of each monitor's DPI) over 96.
double Win32View::ScreenScale() const {
  constexpr double kBaseDpi = 96.0;
  const UINT dpi = GetDpiForWindow(window_.Handle());
  // GetDpiForWindow answers 0 for an invalid window, and the scale is then 1; 144 DPI gives 1.5.
  return dpi != 0 ? dpi / kBaseDpi : 1.0;
}

// Runs the window messages waiting now, once; a quit request stays for the event loop.
void Win32View::ProcessPendingEvents() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has taken the quit request out of the queue, so it is posted again with its exit
    // code. Going on with the loop would fetch it again and again.
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Posted, not sent: the call returns at once, and WM_CLOSE is handled when a message loop next
// dispatches it.
void Win32View::RequestClose() { PostMessageW(window_.Handle(), WM_CLOSE, 0, 0); }

}  // namespace tachlyn
