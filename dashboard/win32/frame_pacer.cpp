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

void FramePacer::Invalidate(HWND window, const RECT& place, Clock::time_point now) {
  SetRectRgn(scratch_.get(), place.left, place.top, place.right, place.bottom);
  CombineRgn(gathered_.get(), gathered_.get(), scratch_.get(), RGN_OR);
  if (due_) return;  // the paint to come takes it along
  // At once, when the last paint is a frame ago: once the message at hand is handled, so that
  // the rest of its changes join the paint.
  due_ = now;
  if (last_paint_ && now - *last_paint_ < frame_)
    due_ = now + FrameHold(frame_, now - *last_paint_);
  posted_ = false;
  if (!loop_runs_ || modal_loops_ > 0) Post(window, now);
}

bool FramePacer::FrameDue() {
  if (!due_) return false;  // none on its way
  due_.reset();
  posted_ = false;
  // Nothing left when a paint that Windows asked for has taken the changes along.
  RECT box{};
  return GetRgnBox(gathered_.get(), &box) != NULLREGION;
}

void FramePacer::Painted(Clock::time_point now) {
  SetRectRgn(gathered_.get(), 0, 0, 0, 0);
  last_paint_ = now;
}

void FramePacer::Painting(HWND window, Clock::time_point now) {
  HandOver(window);
  last_paint_ = now;
}

void FramePacer::HandOver(HWND window) {
  RECT box{};
  if (GetRgnBox(gathered_.get(), &box) == NULLREGION) return;
  InvalidateRgn(window, gathered_.get(), FALSE);
  SetRectRgn(gathered_.get(), 0, 0, 0, 0);
}

void FramePacer::EnterModalLoop(HWND window) {
  ++modal_loops_;
  ModalLoopWaits(window);
}

void FramePacer::ModalLoopWaits(HWND window) {
  if (due_ && !posted_) Post(window, Clock::now());
}

void FramePacer::Post(HWND window, Clock::time_point now) {
  posted_ = true;
  if (*due_ > now) {
    wake_up_.PostAfter(window, kFrameDueMessage,
                       std::chrono::ceil<std::chrono::milliseconds>(*due_ - now));
  } else {
    PostMessageW(window, kFrameDueMessage, 0, 0);
  }
}

}  // namespace tachlyn::win32
