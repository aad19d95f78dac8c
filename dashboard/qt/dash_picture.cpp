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
  // A picture without a see-through pixel is copied to the screen rather than blended, and
  // whatever lies beneath the part it covers is not painted at all.
  opaque_ = !shown_.isNull() && IsOpaque(shown_);
  drawn_ = QPixmap::fromImage(opaque_ ? shown_.convertToFormat(QImage::Format_RGB32) : shown_);
  CoverIfOpaque();
  update();
}

void DashPicture::CoverIfOpaque() {
  setAttribute(Qt::WA_OpaquePaintEvent,
               opaque_ && shown_.width() >= width() && shown_.height() >= height());
}

void DashPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CoverIfOpaque();
}

void DashPicture::paintEvent(QPaintEvent*) {
  if (drawn_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, drawn_);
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
