// Paints a window at most about once per refresh of its screen. Qt asks a window to repaint (an
// UpdateRequest) soon after any of its parts changed, once for all the changes of an event-loop
// turn; at 100 gauge records a second that is still more often than a screen shows. A request
// that comes sooner than a frame after the last paint is held back and made again when the frame
// is due, so every change in between reaches the screen in one paint. A change never waits more
// than two thirds of a frame, though: the last third is left for the paint itself and for a late
// timer, so that every change is on screen within one frame of its arrival.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

class QWidget;

namespace tachlyn {

class FramePacer final : public QObject {
 public:
  // The frame of a screen that does not tell its refresh rate: 60 a second.
  static constexpr std::chrono::nanoseconds kDefaultFrame{16'666'667};

  // Paces `window`, which must outlive the pacer.
  explicit FramePacer(QWidget& window);

  // One refresh of the window's screen.
  [[nodiscard]] std::chrono::nanoseconds Frame() const;

  // How long a request made `since` the last paint is held back, in the timer's whole
  // milliseconds: until the frame is due, but no more than two thirds of a frame.
  [[nodiscard]] static constexpr std::chrono::milliseconds Hold(std::chrono::nanoseconds frame,
                                                                std::chrono::nanoseconds since) {
    using std::chrono::milliseconds;
    return std::min(std::chrono::ceil<milliseconds>(frame - since),
                    std::chrono::floor<milliseconds>(frame * 2 / 3));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  QElapsedTimer since_paint_;
  QTimer frame_due_;
  bool releasing_ = false;  // the held request is being made again: it passes
};

}  // namespace tachlyn
