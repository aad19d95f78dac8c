// The window of the second screen under Wine: the links in a box they can be copied from, the
// QR code painted with GDI dark on white with its quiet zone, and the system's random source.
#include "app/win32/second_screen_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/win32/win32_second_screen.h"
#include "core/win32/wide_text.h"
#include "dashboard/win32/gdi.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

// The order matters: the window test expects the links in this sequence, and the paint test
// encodes the first one.
const std::vector<std::string> kLinks = {
    "http://192.168.1.20:61080/?token=00112233445566778899aabbccddeeff",
    "http://10.0.0.5:61080/?token=00112233445566778899aabbccddeeff"};

TEST(SecondScreenWindow, ShowsTheTextAndTheLinksUntilClosed) {
  SecondScreenWindow window(nullptr, "Open one of these addresses:", kLinks);
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  HWND edit = FindWindowExW(window.Handle(), nullptr, L"EDIT", nullptr);
  ASSERT_NE(edit, nullptr);
  std::array<wchar_t, 512> shown{};
  GetWindowTextW(edit, shown.data(), static_cast<int>(shown.size()));
  // One link per line, with no line break after the last. The two links and the break come to 128
  // characters, so the 512-character buffer does not cut them off.
  EXPECT_EQ(win32::Narrow(shown.data()), kLinks[0] + "\r\n" + kLinks[1]);
  HWND ok = GetDlgItem(window.Handle(), IDOK);
  ASSERT_NE(ok, nullptr);
  SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(ok));
  // The handle turning null is the sign of closing. Messages are run while waiting, so a close
  // that finishes only after the command returns still counts.
  EXPECT_TRUE(testing::RunMessagesUntil([&window] { return window.Handle() == nullptr; }));
}

// The box of the links is as wide as the longest one in the window's own font: an address is never
// cut, at the window's DPI (that of the monitor it opens on).
TEST(SecondScreenWindow, TheLinksBoxHoldsTheLongestLinkWhole) {
  const std::vector<std::string> links = {
      kLinks[0],
      "http://[fd12:3456:789a:bcde:f012:3456:789a:bcde]:61080/?token="
      "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"};
  SecondScreenWindow window(nullptr, "Open one of these addresses:", links);
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_EQ(window.Dpi(), GetDpiForWindow(window.Handle()));
  HWND edit = FindWindowExW(window.Handle(), nullptr, L"EDIT", nullptr);
  ASSERT_NE(edit, nullptr);
  const HDC dc = GetDC(edit);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  SIZE longest{};
  {
    const win32::Selected selected(dc, font);
    const std::wstring text = win32::Widen(links[1]);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &longest);
  }
  ReleaseDC(edit, dc);
  RECT box{};
  GetClientRect(edit, &box);
  EXPECT_GT(box.right, longest.cx);
  DestroyWindow(window.Handle());
}

TEST(SecondScreenWindow, CodeIsPaintedDarkOnWhiteWithItsQuietZone) {
  const QrModules modules(kLinks[0]);
  // The size counts the quiet zone on both sides; anything no larger would leave no modules for
  // the code itself.
  ASSERT_GT(modules.Size(), 2 * QrModules::kQuietZone);
  constexpr int kPixels = 3;
  constexpr int kOffset = 2;
  const int side = modules.Size() * kPixels + 2 * kOffset;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The bitmap owns the memory that `bits` points to, so it has to outlive the pixel checks below.
  const win32::UniqueBitmap bitmap(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_NE(bitmap, nullptr);
  const win32::UniqueDc dc = win32::CreateMemoryDc();
  {
    const win32::Selected selected(dc.get(), bitmap.get());
    PaintQrModules(dc.get(), modules, kOffset, kOffset, kPixels);
    // GDI may batch its drawing calls; without the flush, the pixels read straight from memory
    // could be stale.
    GdiFlush();
  }
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int y = 0; y < modules.Size() * kPixels; ++y) {
    for (int x = 0; x < modules.Size() * kPixels; ++x) {
      const int mx = x / kPixels;
      const int my = y / kPixels;
      const std::uint32_t expected = modules.Dark(mx, my) ? 0x000000U : 0xFFFFFFU;
      // At 32 bits a pixel the rows have no padding, so `side` is the stride. Pixel x=7, y=4
      // belongs to module (2, 1) and is read at column 9, row 6. The mask drops the top byte,
      // which carries no colour.
      ASSERT_EQ(pixels[(y + kOffset) * side + x + kOffset] & 0xFFFFFFU, expected) << x << "," << y;
      // The minimum is the distance to the nearest edge, 0 for an outermost module.
      if (std::min({mx, my, modules.Size() - 1 - mx, modules.Size() - 1 - my}) <
          QrModules::kQuietZone) {
        ASSERT_FALSE(modules.Dark(mx, my)) << mx << "," << my;
      }
    }
  }
}

// Two draws in a row never match: a source that gave zeros or a fixed sequence would.
TEST(Win32SecondScreen, RandomBytesDifferEachTime) {
  EXPECT_NE(SystemRandomBytes(), SystemRandomBytes());
}

TEST(Win32SecondScreen, AdaptersListTheLoopbackAddress) {
  const std::vector<std::string> addresses = AdapterAddresses();
  // Other addresses depend on the machine, so only the loopback one is looked for.
  EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end())
      << addresses.size();
}

}  // namespace
}  // namespace tachlyn
