#include "dashboard/qt/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace tachlyn {

FramePacer::FramePacer(QWidget& window) : window_(window) {
  frame_due_.setSingleShot(true);
  frame_due_.setTimerType(Qt::PreciseTimer);
  connect(&frame_due_, &QTimer::timeout, this, [this] {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window_, &request);
  });
  window_.installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_ || event->type() != QEvent::UpdateRequest) return false;
  const auto since = std::chrono::milliseconds(since_paint_.isValid() ? since_paint_.elapsed() : 0);
  if (since_paint_.isValid() && since < kFrame) {
    if (!frame_due_.isActive()) frame_due_.start(kFrame - since);
    return true;  // the window paints when the frame is due
  }
  frame_due_.stop();
  since_paint_.restart();
  return false;
}

}  // namespace tachlyn
