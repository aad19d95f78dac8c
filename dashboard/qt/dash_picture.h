// A picture of the dashboard strip, drawn from the top-left corner of its box and clipped to it.
// Its artwork is rendered from the SVG at the strip's scale, never stretched. A transparent
// picture leaves out every pixel of the colour of its bottom-left pixel.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include "dashboard/qt/dash_part.h"

namespace tachlyn {

class DashPicture : public DashPart {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)
  Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

 public:
  explicit DashPicture(QWidget* strip = nullptr);

  // The picture's artwork, a resource path; empty for none.
  [[nodiscard]] const QString& source() const { return source_; }
  void setSource(const QString& source);
  [[nodiscard]] bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  // The artwork shown now (a resource path; empty for none), rendered at the scale; the design's
  // source stays as it was.
  void setArtwork(const QString& path);
  // An image of its own, drawn as it is at any scale.
  void setImage(QImage image);
  // The scale the artwork is rendered at.
  void setScale(double scale);
  // The picture as drawn, with the left-out colour already see-through.
  [[nodiscard]] const QImage& image() const { return shown_; }

  void Paint(QPainter& painter) const override;
  // A picture without a see-through pixel that fills its box is copied to the screen rather than
  // blended, and whatever lies beneath it is not painted at all.
  [[nodiscard]] bool CoversBox() const override;

 signals:
  // A left button press and release, both inside the picture.
  void clicked();

 private:
  void Render();
  void Prepare();

  QString source_;
  QString artwork_;
  double scale_ = 1.0;
  bool transparent_ = false;
  QImage loaded_;
  QImage shown_;
  bool opaque_ = false;  // no pixel of shown_ is see-through
  QPixmap drawn_;        // shown_, in the screen's format when opaque, so that painting is a copy
};

}  // namespace tachlyn
