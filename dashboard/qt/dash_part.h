// A component of the dashboard strip that the window draws itself: a label, a picture or a gauge
// with a name, a box in the window's coordinates, a font, a cursor and a visibility. The window
// paints all of its parts in one paint event, in the order they were made, so a change of any
// number of them costs one repaint of the rectangles that changed, not one per component.
#pragma once

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <optional>

class QPainter;
class QWidget;

namespace tachlyn {

class DashPart : public QObject {
  Q_OBJECT

 public:
  // `strip` is the widget that draws the part; none for a part painted on its own.
  explicit DashPart(QWidget* strip = nullptr);

  [[nodiscard]] QWidget* strip() const { return strip_; }

  [[nodiscard]] const QRect& geometry() const { return box_; }
  void setGeometry(const QRect& box);
  void setGeometry(int x, int y, int width, int height) { setGeometry({x, y, width, height}); }
  void resize(int width, int height) { setGeometry(box_.x(), box_.y(), width, height); }
  [[nodiscard]] int x() const { return box_.x(); }
  [[nodiscard]] int y() const { return box_.y(); }
  [[nodiscard]] int width() const { return box_.width(); }
  [[nodiscard]] int height() const { return box_.height(); }
  // The box in the part's own coordinates.
  [[nodiscard]] QRect rect() const { return {0, 0, box_.width(), box_.height()}; }

  [[nodiscard]] bool isHidden() const { return hidden_; }
  void setVisible(bool visible);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }

  // The font as set, its unset attributes taken from the strip's font.
  [[nodiscard]] const QFont& font() const { return font_; }
  void setFont(const QFont& font);

  // The mouse cursor over the part; none leaves the strip's own.
  [[nodiscard]] const std::optional<QCursor>& cursor() const { return cursor_; }
  void setCursor(const QCursor& cursor) { cursor_ = cursor; }

  // Draws the part with the painter's origin at the top-left corner of its box, clipped to it.
  virtual void Paint(QPainter& painter) const = 0;
  // True when painting the part covers every pixel of its box: nothing beneath needs painting.
  [[nodiscard]] virtual bool CoversBox() const { return false; }

  // The part's box needs painting again; or only the part of it `within`, in the part's own
  // coordinates.
  void update() const { update(rect()); }
  void update(const QRect& within) const;
  // From now on every repaint the part asks for sets `*changed` (for measurements).
  void ReportRepaintsTo(bool* changed) { changed_ = changed; }

 protected:
  virtual void FontChanged() {}

 private:
  QWidget* strip_;
  QRect box_;
  bool hidden_ = false;
  QFont font_;
  std::optional<QCursor> cursor_;
  bool* changed_ = nullptr;
};

}  // namespace tachlyn
