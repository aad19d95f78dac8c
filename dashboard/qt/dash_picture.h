// A picture of the dashboard, drawn unscaled from the top-left corner of its box and clipped to
// it. A transparent picture leaves out every pixel of the colour of its bottom-left pixel.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tachlyn {

class DashPicture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)
  Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

 public:
  explicit DashPicture(QWidget* parent = nullptr);

  // The picture's artwork, a resource path; empty for none.
  [[nodiscard]] const QString& source() const { return source_; }
  void setSource(const QString& source);
  [[nodiscard]] bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  void setImage(const QImage& image);
  // The picture as drawn, with the left-out colour already see-through.
  [[nodiscard]] const QImage& image() const { return shown_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Prepare();
  // Tells Qt that nothing beneath needs painting when the picture covers its whole box.
  void CoverIfOpaque();

  QString source_;
  bool transparent_ = false;
  QImage loaded_;
  QImage shown_;
  bool opaque_ = false;  // no pixel of shown_ is see-through
  QPixmap drawn_;        // shown_ in the screen's format, so that painting is a plain copy
  bool pressed_ = false;
};

}  // namespace tachlyn
