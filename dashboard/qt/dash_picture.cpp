#include "dashboard/qt/dash_picture.h"

#include <QPainter>

#include "dashboard/qt/artwork.h"

namespace tachlyn {

DashPicture::DashPicture(QWidget* strip) : DashPart(strip) {}

void DashPicture::setSource(const QString& source) {
  source_ = source;
  setArtwork(source);
}

void DashPicture::setArtwork(const QString& path) {
  artwork_ = path;
  Render();
}

void DashPicture::setTransparent(bool transparent) {
  transparent_ = transparent;
  Prepare();
}

void DashPicture::setImage(QImage image) {
  artwork_.clear();
  loaded_ = std::move(image);
  Prepare();
}

void DashPicture::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  if (!artwork_.isEmpty()) Render();
}

void DashPicture::Render() {
  loaded_ = artwork_.isEmpty() ? QImage() : RenderArtwork(artwork_, scale_);
  Prepare();
}

void DashPicture::Prepare() {
  drawn_ = QPixmap();  // lets go of the pixels it shares, so that they can be converted in place
  shown_ = transparent_ ? WithoutKeyColour(loaded_) : loaded_;
  opaque_ = !shown_.isNull() && IsOpaque(shown_);
  if (opaque_) {
    // Only a picture left unkeyed is opaque (keying clears its bottom-left pixel at least). Its
    // pixels are converted in place and kept once, shared by loaded_, shown_ and drawn_: the
    // background alone is half a megabyte.
    loaded_ = QImage();
    shown_ = std::move(shown_).convertToFormat(QImage::Format_RGB32);
    loaded_ = shown_;
  }
  drawn_ = QPixmap::fromImage(shown_);
  update();
}

bool DashPicture::CoversBox() const {
  return opaque_ && shown_.width() >= width() && shown_.height() >= height();
}

void DashPicture::Paint(QPainter& painter) const {
  if (!drawn_.isNull()) painter.drawPixmap(0, 0, drawn_);
}

}  // namespace tachlyn
