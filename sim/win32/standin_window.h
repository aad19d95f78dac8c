// The stand-in's window on Windows, captioned "Live for Speed" as the dashboard looks it up: it
// shows the session's state and what it receives (GDI text, painted into a memory DC and copied
// once), reports key messages and close requests through StandinCore, and runs the timers of
// the session, the gauge records, the repaint and the --duration. A close request ends the
// program.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "dashboard/win32/gdi.h"
#include "sim/standin_core.h"
#include "sim/win32/standin_sockets.h"

namespace tachlyn::standin {

class StandinWin32Window {
 public:
  static constexpr const wchar_t* kClassName = L"TachlynStandin";

  StandinWin32Window(StandinCore& core, StandinSockets& sockets);
  ~StandinWin32Window();
  StandinWin32Window(const StandinWin32Window&) = delete;
  StandinWin32Window& operator=(const StandinWin32Window&) = delete;

  [[nodiscard]] HWND Handle() const { return window_; }

  // A key's name in the log: the character its virtual-key code types, upper case, or the code
  // in hex ("0x70").
  [[nodiscard]] static std::string KeyName(WPARAM virtual_key);

 private:
  enum class FontId : std::uint8_t { Title, Heading, Car, Speed, Text, Small, Count };

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnTimer(UINT_PTR id);
  void OnKey(WPARAM virtual_key, LPARAM flags, bool down);
  void Paint();

  void Draw(HDC dc, const RECT& client) const;
  void DrawCar(HDC dc, RECT area) const;
  void DrawRace(HDC dc, RECT area) const;
  void DrawTraffic(HDC dc, RECT area) const;
  void DrawReceived(HDC dc, RECT area) const;
  void Panel(HDC dc, const RECT& area, std::string_view title) const;
  void Text(HDC dc, RECT area, std::string_view text, FontId font, COLORREF colour,
            UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX) const;

  StandinCore& core_;
  StandinSockets& sockets_;
  std::array<win32::UniqueFont, static_cast<std::size_t>(FontId::Count)> fonts_;
  HWND window_ = nullptr;
};

}  // namespace tachlyn::standin
