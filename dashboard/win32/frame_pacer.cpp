#include "dashboard/win32/frame_pacer.h"

#include "dashboard/frame_hold.h"

namespace tachlyn::win32 {

// A refresh rate of 0 or 1 stands for the hardware's default.
std::chrono::nanoseconds FramePacer::ScreenFrame() {
  const HDC screen = GetDC(nullptr);
  const int rate = GetDeviceCaps(screen, VREFRESH);
  ReleaseDC(nullptr, screen);
  if (rate <= 1) return kDefaultFrame;
  return std::chrono::nanoseconds(std::chrono::seconds(1)) / rate;
}

FramePacer::FramePacer(std::chrono::nanoseconds frame)
    : frame_(frame), gathered_(CreateRectRgn(0, 0, 0, 0)), scratch_(CreateRectRgn(0, 0, 0, 0)) {}

void FramePacer::Invalidate(HWND window, const RECT& place) {
  if (!gathering_) {
    InvalidateRect(window, &place, FALSE);
    gathering_ = true;
    return;
  }
  SetRectRgn(scratch_.get(), place.left, place.top, place.right, place.bottom);
  CombineRgn(gathered_.get(), gathered_.get(), scratch_.get(), RGN_OR);
}

bool FramePacer::PaintNow(HWND window, Clock::time_point now) {
  if (!due_ && !released_ && last_paint_ && now - *last_paint_ < frame_) {
    const std::chrono::milliseconds hold = FrameHold(frame_, now - *last_paint_);
    due_ = now + hold;
    wake_up_.PostAfter(window, kFrameDueMessage, hold);
  }
  if (due_) {
    TakeAside(window);
    return false;
  }
  HandOver(window);
  last_paint_ = now;
  released_ = false;
  return true;
}

std::optional<FramePacer::Clock::time_point> FramePacer::DueAt() const { return due_; }

void FramePacer::TakeAside(HWND window) {
  GetUpdateRgn(window, scratch_.get(), FALSE);
  CombineRgn(gathered_.get(), gathered_.get(), scratch_.get(), RGN_OR);
  ValidateRgn(window, nullptr);
  gathering_ = true;
}

void FramePacer::FrameDue(HWND window) {
  if (!due_) return;  // nothing put off
  due_.reset();
  released_ = true;
  gathering_ = MakeInvalid(window);  // until it paints
}

void FramePacer::HandOver(HWND window) {
  MakeInvalid(window);
  gathering_ = false;
}

bool FramePacer::MakeInvalid(HWND window) {
  RECT box{};
  if (GetRgnBox(gathered_.get(), &box) == NULLREGION) return false;
  InvalidateRgn(window, gathered_.get(), FALSE);
  SetRectRgn(gathered_.get(), 0, 0, 0, 0);
  return true;
}

}  // namespace tachlyn::win32
