#include "dashboard/qt/dash_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "dashboard/qt/artwork.h"

namespace tachlyn {

DashPicture::DashPicture(QWidget* parent) : QWidget(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
}

void DashPicture::setSource(const QString& source) {
  source_ = source;
  setImage(source.isEmpty() ? QImage() : RenderArtwork(source));
}

void DashPicture::setTransparent(bool transparent) {
  transparent_ = transparent;
  Prepare();
}

void DashPicture::setImage(const QImage& image) {
  loaded_ = image;
  Prepare();
}

void DashPicture::Prepare() {
  shown_ = transparent_ ? WithoutKeyColour(loaded_) : loaded_;
  update();
}

void DashPicture::paintEvent(QPaintEvent*) {
  if (shown_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void DashPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = true;
}

void DashPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

}  // namespace tachlyn
