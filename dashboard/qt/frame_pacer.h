// Paints a window at most once per frame. Qt asks a window to repaint (an UpdateRequest) soon
// after any of its widgets changed; at 100 gauge records a second that is more often than a
// screen shows. A request that comes sooner than a frame after the last paint is held back and
// made again when the frame is due, so every change in between reaches the screen in one paint.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

class QWidget;

namespace tachlyn {

class FramePacer final : public QObject {
 public:
  static constexpr std::chrono::milliseconds kFrame{16};

  // Paces `window`, which must outlive the pacer.
  explicit FramePacer(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QElapsedTimer since_paint_;
  QTimer frame_due_;
};

}  // namespace tachlyn
