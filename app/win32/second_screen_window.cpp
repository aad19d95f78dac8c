/*
 * Lays out and runs a small window with a text, a box of links, a QR code and an OK button. The
 * constructor measures the texts first, stacks the places from top to bottom, sizes the frame
 * around them and only then creates the window and its controls. The controls draw themselves,
 * while OnMessage paints the background and the code at the place kept from the layout. The
 * controls use font_, which has to outlive them.
 */
#include "app/win32/second_screen_window.h"

#include <algorithm>
#include <utility>

#include "core/win32/wide_text.h"
#include "core/win32/window_class.h"
#include "core/win32/window_procedure.h"

namespace tachlyn {
namespace {

// Sizes in pixels at 96 DPI; each goes through AtDpi before use.
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kTextWidth = 460;
constexpr int kModulePixels = 5;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

// The DPI the window is made at: that of the monitor its owner is on (the program is aware of
// each monitor's DPI), or the system's without an owner.
UINT WindowDpi(HWND owner) {
  // GetDpiForWindow answers 0 for an invalid window, which also falls back to the system's DPI.
  const UINT dpi = owner != nullptr ? GetDpiForWindow(owner) : 0;
  return dpi != 0 ? dpi : GetDpiForSystem();
}

// The pixels at `dpi` of `pixels` at 96 DPI.
int AtDpi(int pixels, UINT dpi) {
  constexpr int kBaseDpi = 96;
  // MulDiv rounds to the nearest: at 144 DPI a margin of 12 becomes 18 and a module of 5 becomes 8
  // (7.5 rounded up).
  return MulDiv(pixels, static_cast<int>(dpi), kBaseDpi);
}

// The font of message boxes at `dpi`.
win32::UniqueFont MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
  return win32::UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

// The size of text in the font: wrapped at the width, or on one line without one.
SIZE TextSize(HFONT font, const std::wstring& text, int width = 0) {
  HDC dc = GetDC(nullptr);
  RECT box{0, 0, width, 0};
  {
    // The inner block ends the selection before the DC is released.
    const win32::Selected selected(dc, font);
    DrawTextW(dc, text.c_str(), -1, &box,
              DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  }
  ReleaseDC(nullptr, dc);
  return {box.right, box.bottom};
}

HWND Child(HWND parent, const wchar_t* type, const std::wstring& text, DWORD style, RECT place,
           HFONT font, int id = 0) {
  HWND child =
      CreateWindowExW(0, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                      place.right - place.left, place.bottom - place.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
  // The control only borrows the font and does not delete it.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace

void PaintQrModules(HDC dc, const QrModules& modules, int left, int top, int module_pixels) {
  const int side = modules.Size() * module_pixels;
  const RECT whole{left, top, left + side, top + side};
  FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const auto dark = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (int y = 0; y < modules.Size(); ++y) {
    for (int x = 0; x < modules.Size(); ++x) {
      if (!modules.Dark(x, y)) continue;
      // FillRect leaves out the right and bottom edges, so neighbouring modules meet without
      // overlap: with left 10 and 5 pixels a module, column 2 covers 20 to 24.
      const RECT module{left + x * module_pixels, top + y * module_pixels,
                        left + (x + 1) * module_pixels, top + (y + 1) * module_pixels};
      FillRect(dc, &module, dark);
    }
  }
}

SecondScreenWindow::SecondScreenWindow(HWND owner, std::string_view text,
                                       std::span<const std::string> links)
    : modules_(links.empty() ? std::string_view{} : std::string_view(links.front())),
      dpi_(WindowDpi(owner)),
      font_(MessageFont(dpi_)) {
  // Being static, the registration runs once, however many of these windows are made.
  static const ATOM registered = win32::RegisterWindowClass(
      {.name = kClassName,
       .procedure = win32::WindowProcedure<SecondScreenWindow, &SecondScreenWindow::window_,
                                           &SecondScreenWindow::OnMessage>,
       .cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))});  // IDC_ARROW
  static_cast<void>(registered);
  const std::wstring intro = win32::Widen(text);
  // A multi-line edit control breaks lines at a carriage return with a line feed, not at a line
  // feed alone.
  std::wstring lines;
  for (const std::string& link : links)
    lines += (lines.empty() ? L"" : L"\r\n") + win32::Widen(link);

  // Every measure at the monitor's DPI; the text as wide as the longest link, at least, so that
  // no address is cut.
  const int margin = AtDpi(kMargin, dpi_);
  const int gap = AtDpi(kGap, dpi_);
  const int button_width = AtDpi(kButtonWidth, dpi_);
  const int button_height = AtDpi(kButtonHeight, dpi_);
  module_pixels_ = AtDpi(kModulePixels, dpi_);
  int text_width = AtDpi(kTextWidth, dpi_);
  // The two gaps leave room for the box's border and inner margins: at 96 DPI a link 500 pixels
  // wide widens the text from 460 to 516.
  for (const std::string& link : links)
    text_width = std::max<int>(text_width, TextSize(font_.get(), win32::Widen(link)).cx + 2 * gap);
  const int intro_height = TextSize(font_.get(), intro, text_width).cy;
  const int line_height = TextSize(font_.get(), L"X").cy;
  // Without links the box still keeps the height of one line.
  const int links_height =
      line_height * static_cast<int>(std::max<std::size_t>(links.size(), 1)) + gap;
  const int code_side = links.empty() ? 0 : modules_.Size() * module_pixels_;

  int y = margin;
  const RECT intro_place{margin, y, margin + text_width, y + intro_height};
  y += intro_height + gap;
  const RECT links_place{margin, y, margin + text_width, y + links_height};
  y += links_height + gap;
  // Centred under the text: with a margin of 12, a width of 460 and a code of 165, the code starts
  // at 12 + 147 = 159.
  const int code_left = margin + (text_width - code_side) / 2;
  code_place_ = {code_left, y, code_left + code_side, y + code_side};
  y += code_side + gap;
  const RECT button_place{margin + text_width - button_width, y, margin + text_width,
                          y + button_height};
  RECT frame{0, 0, text_width + 2 * margin, y + button_height + margin};
  // Turns the client size into the outer size CreateWindowExW expects; style and DPI must match
  // those of the window, or the contents would not fit.
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, dpi_);

  window_ = CreateWindowExW(0, kClassName, L"Tachlyn", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                            ThisModule(), this);
  if (window_ == nullptr) return;
  Child(window_, L"STATIC", intro, SS_LEFT | SS_NOPREFIX, intro_place, font_.get());
  Child(window_, L"EDIT", lines, WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL,
        links_place, font_.get());
  // IDOK is the control id that comes back in WM_COMMAND when the button is pressed.
  Child(window_, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, button_place, font_.get(), IDOK);
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
}

SecondScreenWindow::~SecondScreenWindow() {
  // Runs before the members are destroyed, so the controls are gone by the time font_ is deleted.
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT SecondScreenWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wparam), &client, GetSysColorBrush(COLOR_BTNFACE));
      // Non-zero tells Windows that the background is done.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window_, &paint);
      if (modules_.Size() > 0)
        PaintQrModules(dc, modules_, code_place_.left, code_place_.top, module_pixels_);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) DestroyWindow(window_);
      return 0;
    case WM_NCDESTROY: {
      // The last message of the window, whether the user, the destructor or the owner's end
      // destroyed it. Clearing window_ makes Handle() null and keeps the destructor from
      // destroying the window again; the local copy still serves the two calls below.
      HWND window = std::exchange(window_, nullptr);
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace tachlyn
