/*
 * Shows the session in a window and turns the window's messages into calls on the core and the
 * sockets. The constructor builds the fonts, creates the window and starts its timers; from then
 * on the caller's message loop drives it. Timer messages send datagrams or ask for a repaint, key
 * messages go to the core, and a paint reads the current state and draws it from scratch.
 * Destroying the window posts the quit message that ends the loop.
 */
#include "sim/win32/standin_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "core/win32/wide_text.h"
#include "core/win32/window_procedure.h"
#include "desktop/simulator_window.h"
#include "link/simulator.h"
#include "sim/drive_script.h"
#include "sim/standin_palette.h"
#include "sim/standin_texts.h"

namespace tachlyn::standin {
namespace {

// Ids start at 1 and stay distinct, because a window timer needs a nonzero id and setting one
// under an id in use replaces that timer.
enum TimerId : UINT_PTR { kSessionTimer = 1, kGaugeTimer, kRepaintTimer, kEndTimer };

constexpr UINT kRepaintMs = 100;
constexpr int kMargin = 12;
constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct FontLook {
  int pixels;
  bool bold;
};
// One row for each FontId, in its order: the constructor walks fonts_ with the same index, so a
// new id needs a row here as well.
constexpr std::array<FontLook, 6> kFontLooks = {{
    {20, true},   // Title
    {11, true},   // Heading
    {22, true},   // Car
    {44, true},   // Speed
    {13, false},  // Text
    {12, false},  // Small
}};

// COLORREF keeps red in the lowest byte, the palette in the highest of its three, so the bytes
// swap: 0x112233 becomes 0x332211.
constexpr COLORREF Colour(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// An opaque text call with no characters paints the rectangle in the background colour, with no
// brush to create and delete. The DC keeps that colour, but later text does not show it because
// Paint sets the transparent mode.
void Fill(HDC dc, const RECT& area, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

RECT Inset(RECT area, int left, int top, int right, int bottom) {
  return {area.left + left, area.top + top, area.right - right, area.bottom - bottom};
}

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

}  // namespace

// Keeps references only, so the core and the sockets must outlive the window. The fonts come first
// because UpdateWindow at the end already paints.
StandinWin32Window::StandinWin32Window(StandinCore& core, StandinSockets& sockets)
    : core_(core), sockets_(sockets) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    fonts_[i].reset(CreateFontW(-kFontLooks[i].pixels, 0, 0, 0,
                                kFontLooks[i].bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                ANTIALIASED_QUALITY, DEFAULT_PITCH, L"DejaVu Sans"));
  }
  const WNDCLASSEXW window_class{
      .cbSize = sizeof(WNDCLASSEXW),
      .lpfnWndProc = win32::WindowProcedure<StandinWin32Window, &StandinWin32Window::window_,
                                            &StandinWin32Window::HandleMessage>,
      .hInstance = ThisModule(),
      .hCursor = LoadCursorW(nullptr, IDC_ARROW),
      .lpszClassName = kClassName};
  RegisterClassExW(&window_class);  // one window a process: nothing registers it before
  const std::wstring caption = win32::Widen(sim::kWindowCaption);
  RECT frame{0, 0, kWidth, kHeight};
  // Grows the rectangle by caption and borders, so that the client area, not the whole window, is
  // 960 by 540. Left and top turn negative, hence the differences below.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // The window procedure receives this object through the last argument and stores the handle in
  // window_, which the timers below need.
  CreateWindowExW(0, kClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                  ThisModule(), this);
  SetTimer(window_, kSessionTimer, StandinCore::kSessionStepMs, nullptr);
  if (core_.SendsGauges()) SetTimer(window_, kGaugeTimer, core_.GaugeIntervalMs(), nullptr);
  SetTimer(window_, kRepaintTimer, kRepaintMs, nullptr);
  // The duration counts seconds and the timer milliseconds: 30 becomes 30000. Without one the
  // window runs until it is closed.
  if (const auto duration = core_.options().duration) {
    SetTimer(window_, kEndTimer, static_cast<UINT>(*duration * 1000), nullptr);
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

// After a close or the end timer the handle is null already, cleared by WM_NCDESTROY. The rest
// runs only when the object goes while its window still exists.
StandinWin32Window::~StandinWin32Window() {
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT StandinWin32Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      OnKey(wparam, lparam, message == WM_KEYDOWN);
      return 0;
    // The core hears of the request before the window goes. DestroyWindow calls back into this
    // method with WM_DESTROY and WM_NCDESTROY, so window_ is null by the time it returns.
    case WM_CLOSE:
      core_.CloseRequested();
      DestroyWindow(window_);  // the simulator closes at once
      return 0;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // nothing to erase: Paint fills every pixel
    case WM_PAINT:
      Paint();
      return 0;
    // Reached from a close request and from the end timer alike; the quit message makes
    // GetMessageW return 0 and carries the exit status 0.
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    // DefWindowProcW still gets the old handle while window_ is cleared, which keeps the
    // destructor from destroying the window twice.
    case WM_NCDESTROY:
      // The last message: the object lets go of the window.
      return DefWindowProcW(std::exchange(window_, nullptr), message, wparam, lparam);
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void StandinWin32Window::OnTimer(UINT_PTR id) {
  switch (id) {
    case kSessionTimer:
      sockets_.Advance();
      break;
    case kGaugeTimer:
      sockets_.SendGaugeRecord();
      break;
    case kRepaintTimer:
      InvalidateRect(window_, nullptr, FALSE);
      break;
    case kEndTimer:
      DestroyWindow(window_);
      break;
    default:
      break;
  }
}

std::string StandinWin32Window::KeyName(WPARAM virtual_key) {
  // MapVirtualKey sets the top bit for a dead key; such a key is named by its code.
  const UINT typed = MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_CHAR);
  // Takes printable ASCII without the blank: the 4 key gives "4", while the space bar (0x20) and
  // F1 (no character, so 0) fall through to "0x20" and "0x70".
  if (typed > 0x20 && typed < 0x7F) {
    return {static_cast<char>(std::toupper(static_cast<unsigned char>(typed)))};
  }
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "0x%02X", static_cast<unsigned>(virtual_key));
  return hex.data();
}

void StandinWin32Window::OnKey(WPARAM virtual_key, LPARAM flags, bool down) {
  const std::string name = KeyName(virtual_key);
  if (down) {
    // Bit 30 of a key-down: the key was down already, so this one repeats.
    const bool repeat = (static_cast<unsigned long long>(flags) & (1ULL << 30U)) != 0;
    // Letters in key names are upper case, so the option is raised too and 'l' matches "L". A hex
    // name has at least four characters and never equals this single one.
    const char light_key =
        static_cast<char>(std::toupper(static_cast<unsigned char>(core_.options().light_key)));
    core_.KeyDown(name, name == std::string_view(&light_key, 1), repeat);
  } else {
    core_.KeyUp(name);
  }
  InvalidateRect(window_, nullptr, FALSE);
}

void StandinWin32Window::Paint() {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  const win32::UniqueDc memory(CreateCompatibleDC(target));
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would lose the colours.
  const win32::UniqueBitmap bitmap(CreateCompatibleBitmap(target, client.right, client.bottom));
  {
    // The block ends the selection before the bitmap is deleted, since GDI does not delete a
    // bitmap that is still selected into a DC.
    const win32::Selected selected(memory.get(), bitmap.get());
    SetBkMode(memory.get(), TRANSPARENT);
    Draw(memory.get(), client);
    BitBlt(target, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
  }
  EndPaint(window_, &paint);
}

// A format passed in replaces the default whole. Without DT_NOPREFIX, DrawTextW reads '&' as an
// underline mark, so text that may hold one needs the flag again.
void StandinWin32Window::Text(HDC dc, RECT area, std::string_view text, FontId font,
                              COLORREF colour, UINT format) const {
  const win32::Selected selected(dc, fonts_[static_cast<std::size_t>(font)].get());
  SetTextColor(dc, colour);
  const std::wstring wide = win32::Widen(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, format);
}

void StandinWin32Window::Panel(HDC dc, const RECT& area, std::string_view title) const {
  Fill(dc, area, Colour(palette::kPanel));
  Text(dc, Inset(area, 10, 6, 10, 0), title, FontId::Heading, Colour(palette::kDim));
}

void StandinWin32Window::Draw(HDC dc, const RECT& client) const {
  Fill(dc, client, Colour(palette::kBackground));
  const RECT inner = Inset(client, kMargin, kMargin, kMargin, kMargin);
  const RECT title{inner.left, inner.top, inner.right, inner.top + 28};
  constexpr UINT kMiddle = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  Text(dc, title, kTitle, FontId::Title, Colour(palette::kAccent), DT_LEFT | kMiddle);
  Text(dc, title, SessionText(core_.options(), sockets_.SessionMs()), FontId::Text,
       Colour(palette::kDim), DT_RIGHT | kMiddle);

  const RECT status{inner.left, inner.top + 36, inner.right, inner.top + 98};
  Panel(dc, status, "CONNECTION");
  Text(dc, Inset(status, 10, 22, 10, 0),
       InsimStatus(core_, sockets_.InsimPort()) + '\n' + GaugeStatus(core_), FontId::Text,
       Colour(palette::kText));

  // At the first size of 960 by 540 the body starts at 122, each half is 462 wide with the right
  // one from 486, and the race panel ends at 319. The two lower panels are 225 wide each.
  const int body_top = status.bottom + kMargin;
  const int half = (inner.right - inner.left - kMargin) / 2;
  const int right = inner.left + half + kMargin;
  const int race_bottom = body_top + (inner.bottom - body_top - kMargin) / 2;
  const int quarter = (half - kMargin) / 2;
  DrawCar(dc, {inner.left, body_top, inner.left + half, inner.bottom});
  DrawRace(dc, {right, body_top, inner.right, race_bottom});
  DrawTraffic(dc, {right, race_bottom + kMargin, right + quarter, inner.bottom});
  DrawReceived(dc, {right + quarter + kMargin, race_bottom + kMargin, inner.right, inner.bottom});
}

void StandinWin32Window::DrawCar(HDC dc, RECT area) const {
  Panel(dc, area, "CAR");
  const auto& frame = core_.LastFrame();
  if (!frame) {
    Text(dc, area, "no gauge records", FontId::Text, Colour(palette::kDim),
         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const RECT inner = Inset(area, 12, 26, 12, 10);
  const auto row = [&inner](int top, int height) {
    return RECT{inner.left, inner.top + top, inner.right, inner.top + top + height};
  };
  Text(dc, row(0, 30), frame->car, FontId::Car, Colour(palette::kText));
  Text(dc, row(0, 30), DrivePhaseAt(core_.ScriptMs(sockets_.SessionMs())), FontId::Text,
       Colour(palette::kDim), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  Text(dc, row(30, 56), SpeedText(*frame), FontId::Speed,
       AboveMach(*frame) ? Colour(palette::kAccent) : Colour(palette::kText));
  Text(dc, row(30, 56), GearText(*frame), FontId::Speed,
       (frame->flags & sim::flags::kShiftLight) != 0 ? Colour(palette::kShiftGear)
                                                     : Colour(palette::kText),
       DT_RIGHT | DT_TOP);
  Text(dc, row(86, 20), FiguresText(*frame), FontId::Text, Colour(palette::kDim));

  struct Bar {
    std::string_view name;
    float share;
    COLORREF colour;
  };
  const std::array<Bar, 4> bars = {{{"Throttle", frame->throttle, Colour(palette::kThrottle)},
                                    {"Brake", frame->brake, Colour(palette::kBrake)},
                                    {"Clutch", frame->clutch, Colour(palette::kClutch)},
                                    {"Fuel", frame->fuel, Colour(palette::kAccent)}}};
  constexpr int kBarHeight = 20;
  int top = 112;
  for (const Bar& bar : bars) {
    const RECT line = row(top, kBarHeight);
    Text(dc, line, bar.name, FontId::Small, Colour(palette::kDim),
         DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const RECT track{line.left + 72, line.top + 4, line.right, line.bottom - 4};
    Fill(dc, track, Colour(palette::kLampOff));
    // A share outside 0 to 1 is clamped, so the bar stays inside its track: on a track of 366
    // pixels 0.5 fills 183.
    const int filled = static_cast<int>(std::clamp(bar.share, 0.0F, 1.0F) *
                                        static_cast<float>(track.right - track.left));
    Fill(dc, {track.left, track.top, track.left + filled, track.bottom}, bar.colour);
    top += kBarHeight;
  }

  top += 12;
  constexpr int kLampsPerRow = 4;
  const int lamp_width = (inner.right - inner.left - (kLampsPerRow - 1) * 6) / kLampsPerRow;
  // Lamps run left to right, four to a row: index 5 lands in column 1 of the second row, 30 pixels
  // below the first.
  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    const int column = static_cast<int>(i) % kLampsPerRow;
    const int lamp_top = inner.top + top + static_cast<int>(i) / kLampsPerRow * 30;
    const RECT lamp{inner.left + column * (lamp_width + 6), lamp_top,
                    inner.left + column * (lamp_width + 6) + lamp_width, lamp_top + 24};
    const bool on = (frame->flags & kLamps[i].flag) != 0;
    Fill(dc, lamp, on ? Colour(kLamps[i].rgb) : Colour(palette::kLampOff));
    Text(dc, lamp, kLamps[i].name, FontId::Heading,
         on ? Colour(palette::kLampText) : Colour(palette::kDim),
         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  // Leaves room for two rows of lamps; more than eight would run into the display texts.
  top += 2 * 30 + 8;
  Text(dc, row(top, 22), DisplayText("Display1", frame->display1), FontId::Text,
       Colour(palette::kText));
  Text(dc, row(top + 24, 22), DisplayText("Display2", frame->display2), FontId::Text,
       Colour(palette::kText));
}

void StandinWin32Window::DrawRace(HDC dc, RECT area) const {
  if (!Races(core_.options().scenario)) {
    Panel(dc, area, "RACE");
    Text(dc, area, "no race in this scenario", FontId::Text, Colour(palette::kDim),
         DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const RacePanel race = RacePanelAt(core_.ScriptMs(sockets_.SessionMs()), core_.options().players);
  Panel(dc, area, race.title);
  const RECT inner = Inset(area, 12, 28, 12, 8);
  constexpr int kLine = 20;
  const int lap_right = inner.left + (inner.right - inner.left) / 2 + 40;
  int top = inner.top;
  // Writes one line in three columns and moves top down for the next call, so the calls must come
  // in display order. Lap and result are aligned to their right edges.
  const auto columns = [&](std::string_view driver, std::string_view lap, std::string_view result,
                           COLORREF colour) {
    Text(dc, {inner.left, top, inner.right, top + kLine}, driver, FontId::Text, colour);
    Text(dc, {inner.left, top, lap_right, top + kLine}, lap, FontId::Text, colour, DT_RIGHT);
    Text(dc, {inner.left, top, inner.right, top + kLine}, result, FontId::Text, colour, DT_RIGHT);
    top += kLine;
  };
  columns("Pos  Driver", "Lap", race.result_heading, Colour(palette::kDim));
  for (const RaceRow& row : race.rows)
    columns(row.driver, row.lap, row.result,
            row.viewed ? Colour(palette::kAccent) : Colour(palette::kText));
}

void StandinWin32Window::DrawTraffic(HDC dc, RECT area) const {
  Panel(dc, area, "INSIM TRAFFIC");
  const auto& traffic = core_.Traffic();
  Text(dc, Inset(area, 12, 26, 8, 8), traffic.empty() ? "none yet" : Joined(traffic), FontId::Small,
       traffic.empty() ? Colour(palette::kDim) : Colour(palette::kText));
}

void StandinWin32Window::DrawReceived(HDC dc, RECT area) const {
  Panel(dc, area, "FROM THE DASHBOARD");
  const RECT inner = Inset(area, 12, 26, 8, 8);
  Text(dc, inner, ReceivedText(core_), FontId::Small, Colour(palette::kText));
  const auto& keys = core_.Keys();
  // The keys start 76 pixels below the top of the received text, which has to fit into that height
  // or the two overlap.
  Text(dc, Inset(inner, 0, 76, 0, 0), keys.empty() ? "no keys yet" : Joined(keys), FontId::Small,
       keys.empty() ? Colour(palette::kDim) : Colour(palette::kText));
}

}  // namespace tachlyn::standin
