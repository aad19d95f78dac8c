// The strip as a first version of a Win32 program would draw it, the yardstick of the measurement
// under Wine (scripts/measure-wine.sh): a borderless window of the strip's size at the bottom of
// the work area that listens on 127.0.0.1:61001 and, on every gauge record, invalidates the whole
// window and repaints all of it: the background, then every value as text.
//   plain_probe.exe [SECONDS]   (default: until the window is closed)
#include <windows.h>

#include <array>
#include <cstdio>
#include <cwchar>
#include <span>
#include <string>

#include "core/win32/run_until_quit.h"
#include "core/win32/wide_text.h"
#include "link/outgauge_record.h"
#include "link/simulator.h"
#include "link/win32/udp_endpoint.h"

namespace tachlyn {
namespace {

// Captions take pixel rows 0 to 24, values 24 to 72 and lamps 81 to 105, so a smaller height would
// push the lamps up into the values.
constexpr int kStripHeight = 105;
// The cell width is fixed: the eleven values need 1100 pixels, and a narrower work area cuts off
// the rightmost cells.
constexpr int kCellWidth = 100;
constexpr int kLineHeight = 24;
// Each mask is one bit of the record's lamp flags; the order here is the order on the strip.
constexpr std::array<std::pair<const wchar_t*, std::uint16_t>, 9> kLamps = {{{L"shift", 0x0001},
                                                                             {L"lights", 0x0002},
                                                                             {L"handbrake", 0x0004},
                                                                             {L"limiter", 0x0008},
                                                                             {L"TC", 0x0010},
                                                                             {L"left", 0x0040},
                                                                             {L"right", 0x0080},
                                                                             {L"red line", 0x0100},
                                                                             {L"km/h", 0x4000}}};

// The latest record, written by the datagram handler and read by PaintStrip, which the window
// procedure calls without a record of its own to pass.
OutGaugeRecord g_record;

// The format must take exactly one double, and its result must fit in 31 characters plus the
// terminator.
std::wstring Formatted(const wchar_t* format, double value) {
  std::array<wchar_t, 32> text{};
  std::swprintf(text.data(), text.size(), format, value);
  return text.data();
}

// Every value of the record, a caption above each, in cells from left to right.
void PaintStrip(HDC dc, const RECT& client) {
  // Covers the previous digits, which the transparent text drawn next would otherwise leave
  // showing through.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A device context starts out opaque, which would put a box of the background colour behind each
  // text.
  SetBkMode(dc, TRANSPARENT);
  const OutGaugeRecord& r = g_record;
  // Rebuilt on every paint, strings included. Metres per second times 3.6 give km/h, so 20 reads
  // 72; pedals and fuel go from fractions to percent, so 0.5 reads 50.
  const std::array<std::pair<const wchar_t*, std::wstring>, 11> values = {{
      {L"car", win32::Widen(r.CarName())},
      {L"gear", std::to_wstring(r.Gear())},
      {L"speed", Formatted(L"%3.0f", r.Speed() * 3.6)},
      {L"rpm", Formatted(L"%4.0f", r.Rpm())},
      {L"turbo", Formatted(L"%4.2f bar", r.Turbo())},
      {L"fuel", Formatted(L"%.2f%%", r.Fuel() * 100)},
      {L"throttle", Formatted(L"%3.0f", r.Throttle() * 100)},
      {L"brake", Formatted(L"%3.0f", r.Brake() * 100)},
      {L"clutch", Formatted(L"%3.0f", r.Clutch() * 100)},
      {L"display 1", win32::Widen(r.Display1())},
      {L"display 2", win32::Widen(r.Display2())},
  }};
  int left = client.left;
  for (const auto& [caption, value] : values) {
    RECT cell{left, client.top, left + kCellWidth, client.top + kLineHeight};
    SetTextColor(dc, RGB(160, 160, 160));
    DrawTextW(dc, caption, -1, &cell, DT_CENTER | DT_SINGLELINE);
    // The value's cell starts where the caption ends and is two lines high: 0 to 24 becomes 24 to
    // 72.
    cell.top += kLineHeight;
    cell.bottom += 2 * kLineHeight;
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, value.c_str(), -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    left += kCellWidth;
  }
  left = client.left;
  for (const auto& [name, flag] : kLamps) {
    // Measured from the bottom edge, so the lamp row stays there whatever the height above it.
    RECT lamp{left, client.bottom - kLineHeight, left + kCellWidth, client.bottom};
    // An unlit lamp is drawn in dark grey, so its name stays readable.
    SetTextColor(dc, r.Has(flag) ? RGB(255, 64, 0) : RGB(64, 64, 64));
    DrawTextW(dc, name, -1, &lamp, DT_CENTER | DT_SINGLELINE);
    left += kCellWidth;
  }
}

LRESULT CALLBACK StripProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint also marks the window as painted; without it the system would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      PaintStrip(dc, client);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      // Puts WM_QUIT in the thread's queue, which is how closing the window ends the message loop.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

HWND CreateStrip(HINSTANCE instance) {
  WNDCLASSW strip_class{};
  strip_class.lpfnWndProc = StripProc;
  strip_class.hInstance = instance;
  strip_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  strip_class.lpszClassName = L"PlainProbe";
  RegisterClassW(&strip_class);
  RECT work{};
  // The work area leaves out the taskbar, so with a work area ending at 1040 the strip's top is at
  // 935.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // A tool window gets no taskbar button. Without WS_VISIBLE it starts hidden, until wWinMain
  // shows it.
  return CreateWindowExW(WS_EX_TOOLWINDOW, strip_class.lpszClassName, L"plain probe", WS_POPUP,
                         work.left, work.bottom - kStripHeight, work.right - work.left,
                         kStripHeight, nullptr, nullptr, instance, nullptr);
}

}  // namespace
}  // namespace tachlyn

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  using namespace tachlyn;
  HWND strip = CreateStrip(instance);
  if (strip == nullptr) return 1;
  win32::UdpEndpoint endpoint;
  if (const Status bound = endpoint.Bind(sim::kListenPort); !bound.ok()) {
    std::fprintf(stderr, "plain_probe: %s\n", bound.error().c_str());
    return 1;
  }
  endpoint.Listen([strip](std::span<const std::uint8_t> datagram, std::uint16_t) {
    // Must come before the copy, which writes as many bytes as the datagram holds.
    if (datagram.size() != sim::kGaugeRecordSize) return;
    std::copy(datagram.begin(), datagram.end(), g_record.bytes.begin());
    // Only marks the window as stale: records that arrive before the next WM_PAINT share one
    // repaint, which shows the last of them.
    InvalidateRect(strip, nullptr, TRUE);
  });
  // Shown without activation, so the keyboard focus stays with the program that has it.
  ShowWindow(strip, SW_SHOWNOACTIVATE);
  // Paints at once instead of waiting for the message loop.
  UpdateWindow(strip);

  // Empty or non-numeric arguments parse to 0, the value passed when no SECONDS is given.
  win32::RunUntilQuit(std::wcstol(arguments, nullptr, 10));
  return 0;
}
