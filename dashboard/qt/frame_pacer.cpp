/*
 * Filters the window's update requests: one that comes within a frame of the last let through is
 * swallowed, and a single-shot timer sends a fresh one later through the same filter, with
 * releasing_ set to let it pass.
 */
#include "dashboard/qt/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace tachlyn {

FramePacer::FramePacer(QWidget& window) : window_(window) {
  frame_due_.setSingleShot(true);
  frame_due_.setTimerType(Qt::PreciseTimer);
  connect(&frame_due_, &QTimer::timeout, this, [this] {
    QEvent request(QEvent::UpdateRequest);
    releasing_ = true;
    QCoreApplication::sendEvent(&window_, &request);
    releasing_ = false;
  });
  window_.installEventFilter(this);
}

// A 60 Hz screen gives 16,666,666 ns; no screen, or a rate below 1, gives kDefaultFrame.
std::chrono::nanoseconds FramePacer::Frame() const {
  const QScreen* screen = window_.screen();
  const qreal rate = screen != nullptr ? screen->refreshRate() : 0;
  if (rate < 1) return kDefaultFrame;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / rate));
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::UpdateRequest) return false;
  if (!releasing_ && since_paint_.isValid()) {
    const auto since = std::chrono::nanoseconds(since_paint_.nsecsElapsed());
    const std::chrono::nanoseconds frame = Frame();
    if (since < frame) {
      // A running timer is not restarted, so further requests cannot postpone the paint.
      if (!frame_due_.isActive()) frame_due_.start(FrameHold(frame, since));
      return true;  // the window paints when the frame is due
    }
  }
  frame_due_.stop();
  since_paint_.restart();
  return false;
}

}  // namespace tachlyn
