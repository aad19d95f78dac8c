// The stand-in's window, titled "Live for Speed" as the dashboard looks it up: it draws the state
// of the session and lists the key presses and close requests it got. The light key switches
// the headlights; a close request ends the program.
#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

#include "sim/standin_link.h"

namespace tachlyn::standin {

class StandinWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StandinWindow(StandinLink& link, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The key's name in the log: the character it types, upper case, or its code in hex.
  [[nodiscard]] static std::string KeyName(const QKeyEvent& event);
  void DrawStatus(QPainter& painter, QRect area) const;
  void DrawCar(QPainter& painter, QRect area) const;
  void DrawRace(QPainter& painter, QRect area) const;
  void DrawReceived(QPainter& painter, QRect area) const;
  void DrawTraffic(QPainter& painter, QRect area) const;

  StandinLink& link_;
  StandinCore& core_;
  QTimer repaint_timer_;
};

}  // namespace tachlyn::standin
