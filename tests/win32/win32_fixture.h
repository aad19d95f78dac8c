// What the tests of the Win32 window share: a record of the events the window forwards, the
// window's picture taken through its own paint, and a message loop that runs for a while.
#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/form_events.h"
#include "dashboard/win32/form1_window.h"
#include "dashboard/win32/gdi.h"
#include "dashboard/win32/win32_view.h"
#include "win32/message_loop.h"

namespace tachlyn::testing {

class RecordingEvents final : public FormEvents {
 public:
  void OnTimer(Timer timer) override { timers.push_back(timer); }
  void OnMenuClick(MenuItem item) override { picks.push_back(item); }
  void imgDSClick() override { ++switch_clicks; }
  bool Edit1KeyPress(char32_t typed) override {
    offered.push_back(typed);
    return take_keys;
  }
  void Edit1Change() override { ++changes; }
  void ScreenScaleChanged() override { ++scale_changes; }
  bool FormCloseQuery() override {
    ++close_queries;
    return allow_close;
  }
  void FormClose() override { ++closes; }
  bool EndSession() override {
    ++session_ends;
    return allow_close;
  }
  [[nodiscard]] std::string_view EndSessionReason() const override { return "closing"; }

  std::vector<Timer> timers;
  std::vector<MenuItem> picks;
  int switch_clicks = 0;
  std::u32string offered;
  bool take_keys = true;
  int changes = 0;
  int scale_changes = 0;
  int close_queries = 0;
  bool allow_close = false;
  int closes = 0;
  int session_ends = 0;
};

// The window's client area as its paint draws it, 32 bits a pixel.
class Snapshot {
 public:
  explicit Snapshot(const Win32Form1Window& window, int width = 1280, int height = 105)
      : width_(width), dc_(win32::CreateMemoryDc()) {
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(dc_.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    pixels_ = static_cast<const std::uint32_t*>(bits);
    const win32::Selected selected(dc_.get(), bitmap_.get());
    window.PaintArea(dc_.get(), {0, 0, width, height});
    GdiFlush();
  }

  // The colour word (0x00BBGGRR) of a pixel.
  [[nodiscard]] Colour At(int x, int y) const {
    const std::uint32_t bgra = pixels_[y * width_ + x];
    return ((bgra & 0xFF) << 16) | (bgra & 0xFF00) | ((bgra >> 16) & 0xFF);
  }
  // How many pixels of a box have this colour.
  [[nodiscard]] int Count(const win32::layout::Box& box, Colour colour) const {
    int count = 0;
    for (int y = box.top; y < box.top + box.height; ++y) {
      for (int x = box.left; x < box.left + box.width; ++x)
        count += At(x, y) == colour ? 1 : 0;
    }
    return count;
  }

 private:
  int width_;
  win32::UniqueDc dc_;
  win32::UniqueBitmap bitmap_;
  const std::uint32_t* pixels_ = nullptr;
};

// The window and its view, with the events recorded.
class Win32WindowTest : public ::testing::Test {
 protected:
  Win32WindowTest() { window.Attach(events); }

  RecordingEvents events;
  Win32Form1Window window;
  Win32View view{window};
};

}  // namespace tachlyn::testing
