// Paints a window at most about once per refresh of its screen. Qt asks a window to repaint (an
// UpdateRequest) soon after any of its parts changed, once for all the changes of an event-loop
// turn; at 100 gauge records a second that is still more often than a screen shows. A request
// that comes sooner than a frame after the last paint is held back (FrameHold) and made again
// when the frame is due, so every change in between reaches the screen in one paint.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

#include "dashboard/frame_hold.h"

class QWidget;

namespace tachlyn {

class FramePacer final : public QObject {
 public:
  // Paces `window`, which must outlive the pacer.
  explicit FramePacer(QWidget& window);

  // One refresh of the window's screen.
  [[nodiscard]] std::chrono::nanoseconds Frame() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QElapsedTimer since_paint_;
  QTimer frame_due_;
  bool releasing_ = false;  // the held request is being made again: it passes
};

}  // namespace tachlyn
