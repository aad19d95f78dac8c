// Alt+F4 on the strip, wherever the key goes. The strip is a dock window, and most window
// managers neither close a dock with Alt+F4 nor let the key reach it: they grab the key for their
// own close. The keyboard's raw events (XInput 2) still reach a client that asks for them, so the
// strip watches those and asks itself to close when Alt+F4 is pressed while it has the keyboard,
// as a window manager's close would. Nothing on a platform other than X11.
#pragma once

#include <QObject>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace tachlyn {

class CloseKeyWatch final : public QObject {
 public:
  explicit CloseKeyWatch(QWidget& window);
  ~CloseKeyWatch() override;
  CloseKeyWatch(const CloseKeyWatch&) = delete;
  CloseKeyWatch& operator=(const CloseKeyWatch&) = delete;

 private:
  struct Keyboard;
  void ReadEvents();

  QWidget& window_;
  std::unique_ptr<Keyboard> keyboard_;  // none without X11 or XInput 2
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tachlyn
