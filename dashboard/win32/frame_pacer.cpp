#include "dashboard/win32/frame_pacer.h"

namespace tachlyn::win32 {

FramePacer::FramePacer() : held_(CreateRectRgn(0, 0, 0, 0)), scratch_(CreateRectRgn(0, 0, 0, 0)) {}

void FramePacer::Invalidate(HWND window, const RECT& place) {
  if (!waiting_) {
    InvalidateRect(window, &place, FALSE);
    return;
  }
  SetRectRgn(scratch_.get(), place.left, place.top, place.right, place.bottom);
  CombineRgn(held_.get(), held_.get(), scratch_.get(), RGN_OR);
}

bool FramePacer::PaintNow(HWND window) {
  const Clock::time_point now = Clock::now();
  if (!waiting_ && last_paint_ && now - *last_paint_ < kFrame) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(kFrame - (now - *last_paint_));
    SetTimer(window, kTimerId, static_cast<UINT>(wait.count()), nullptr);
    waiting_ = true;
  }
  if (waiting_) {
    Hold(window);
    return false;
  }
  last_paint_ = now;
  return true;
}

void FramePacer::Hold(HWND window) {
  GetUpdateRgn(window, scratch_.get(), FALSE);
  CombineRgn(held_.get(), held_.get(), scratch_.get(), RGN_OR);
  ValidateRgn(window, nullptr);
}

void FramePacer::FrameDue(HWND window) {
  KillTimer(window, kTimerId);
  waiting_ = false;
  InvalidateRgn(window, held_.get(), FALSE);
  SetRectRgn(held_.get(), 0, 0, 0, 0);
}

}  // namespace tachlyn::win32
