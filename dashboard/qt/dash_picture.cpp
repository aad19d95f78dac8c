/*
 * Takes a picture from the loaded image to the shown one and on to the pixmap that is drawn; a
 * change of image or transparency runs through Prepare, which derives the later stages again.
 */
#include "dashboard/qt/dash_picture.h"

#include <QPainter>

#include "dashboard/qt/artwork.h"

namespace tachlyn {

DashPicture::DashPicture(QWidget* strip) : DashPart(strip) {}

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
  // loaded_ keeps its key colour, so transparency can be switched off again.
  shown_ = transparent_ ? WithoutKeyColour(loaded_) : loaded_;
  // IsOpaque is true for a null image, which covers nothing.
  opaque_ = !shown_.isNull() && IsOpaque(shown_);
  drawn_ = QPixmap::fromImage(opaque_ ? shown_.convertToFormat(QImage::Format_RGB32) : shown_);
  update();
}

bool DashPicture::CoversBox() const {
  return opaque_ && shown_.width() >= width() && shown_.height() >= height();
}

void DashPicture::Paint(QPainter& painter) const {
  if (!drawn_.isNull()) painter.drawPixmap(0, 0, drawn_);
}

}  // namespace tachlyn
