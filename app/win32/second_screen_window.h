// The window that tells where the second screen is reached: a text, the links one a line in a
// box they can be copied from, and the QR code of the first link, painted module by module; all
// of it at the DPI of the monitor it opens on.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

#include "app/qr_code.h"
#include "dashboard/win32/gdi.h"

namespace tachlyn {

// Paints the modules dark on white, `module_pixels` square each, the quiet zone included, with
// the top left corner at (left, top).
void PaintQrModules(HDC dc, const QrModules& modules, int left, int top, int module_pixels);

class SecondScreenWindow {
 public:
  // Shows the window at once, owned by `owner`; the user closes it.
  SecondScreenWindow(HWND owner, std::string_view text, std::span<const std::string> links);
  ~SecondScreenWindow();
  SecondScreenWindow(const SecondScreenWindow&) = delete;
  SecondScreenWindow& operator=(const SecondScreenWindow&) = delete;

  // Null once the user has closed the window.
  [[nodiscard]] HWND Handle() const { return window_; }
  // The DPI it is drawn at.
  [[nodiscard]] UINT Dpi() const { return dpi_; }

  static constexpr const wchar_t* kClassName = L"TachlynSecondScreen";

 private:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

  QrModules modules_;
  UINT dpi_;
  int module_pixels_ = 0;
  RECT code_place_{};
  win32::UniqueFont font_;
  HWND window_ = nullptr;
};

}  // namespace tachlyn
