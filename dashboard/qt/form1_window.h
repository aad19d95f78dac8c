// The dashboard window Form1: the components of resources/Form1.ui, the popup menu PopupMenu1 and
// the timers. It forwards every event of the window to the core once attached: menu clicks,
// timers, the light switch imgDS, the hotkey input Edit1 and close requests.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/components.h"
#include "core/form_events.h"
#include "dashboard/qt/frame_pacer.h"

class QAction;
class QMenu;
class QTimer;
namespace Ui {
class Form1;
}

namespace tachlyn {

class CloseKeyWatch;
class DashPart;
class DashPicture;

class Form1Window final : public QWidget {
  Q_OBJECT

 public:
  explicit Form1Window(QWidget* parent = nullptr);
  ~Form1Window() override;
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  // From now on the window's events go to `events`.
  void Attach(FormEvents& events) { app_ = &events; }

  [[nodiscard]] QMenu& PopupMenu() const { return *popup_menu_; }
  [[nodiscard]] QAction& Action(MenuItem item) const { return *actions_[Index(item)]; }
  [[nodiscard]] QTimer& TimerOf(Timer timer) const { return *timers_[Index(timer)]; }

  // For measurements: `painted` is called at the end of every paint of the window, and
  // TakeRepaintRequests answers whether a part asked for a repaint since it was last called.
  void ObservePaints(std::function<void()> painted);
  [[nodiscard]] bool TakeRepaintRequests() { return std::exchange(repaint_requested_, false); }

  // The strip drawn at `scale` times its design (core/strip_scale.h): every part's box, every
  // font, the pictures from their artwork, the grid's rows and columns.
  void SetScale(double scale);
  [[nodiscard]] double Scale() const { return scale_; }
  // The strip right of the design at the scale, as wide as the window leaves (core/strip_scale.h).
  [[nodiscard]] QRect SpareRegion() const;
  // The width of a column of StringGrid1 in design pixels, shown at the scale.
  void SetColumnWidth(int column, int design_pixels);
  [[nodiscard]] int ColumnWidth(int column) const;

  // The tick the core gave a menu item. The menu shows exactly these ticks.
  void SetTick(MenuItem item, bool ticked);
  [[nodiscard]] bool Tick(MenuItem item) const { return ticks_[Index(item)]; }

 protected:
  // The strip's labels, pictures and gauges are parts the window draws itself, in paint order, in
  // one paint of the rectangles that changed.
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The popup menu chooses an item by keyboard when the key is let go, not when it is pressed:
  // the item may hand the keyboard to the simulator, which would get the key-up of a key the
  // menu took the press of (the menu's keyboard grab ends with the menu).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <typename Id>
  static constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }
  void BuildPopupMenu();
  void BuildTimers();
  void PrepareGrid();
  void KeepDesign();
  void WireInputs();
  void ShowTicks();
  void MenuItemTriggered(MenuItem item);
  // From the first show on, a move to another screen or a change of its DPI is told to the core.
  void FollowScreen();
  // The visible part on top at `point`; null where the strip shows only the window colour.
  [[nodiscard]] DashPart* PartAt(QPoint point) const;

  std::unique_ptr<Ui::Form1> ui_;
  std::unique_ptr<CloseKeyWatch> close_key_;
  int choosing_key_ = 0;          // the key that chooses a menu item, held down now
  bool replaying_ = false;        // the held key's press goes to the menu now
  std::vector<DashPart*> parts_;  // in paint order
  // The boxes of the design, which every scale is taken from.
  std::vector<std::pair<DashPart*, QRect>> part_boxes_;
  std::vector<std::pair<QWidget*, QRect>> widget_boxes_;
  int grid_row_height_ = 0;
  std::vector<int> grid_column_widths_;
  double scale_ = 1.0;
  QPointer<DashPicture> pressed_;  // the picture a left button press began on
  std::function<void()> paint_observer_;
  bool repaint_requested_ = false;
  bool following_screen_ = false;
  QMetaObject::Connection screen_dpi_;  // the DPI of the screen the window is on
  FormEvents* app_ = nullptr;
  QMenu* popup_menu_ = nullptr;
  std::array<QAction*, kMenuItemNames.size()> actions_{};
  std::array<bool, kMenuItemNames.size()> ticks_{};
  std::array<QTimer*, kTimerNames.size()> timers_{};
  FramePacer frame_pacer_{*this};
};

}  // namespace tachlyn
