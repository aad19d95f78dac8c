/*
 * Passes the core's display calls on to the widgets, timers and menu actions of one window. The
 * constructor fills arrays of pointers indexed by the enum value, and the later calls use them
 * unchecked, so the window must outlive this object. Captions, menu captions, picture sources and
 * grid cells are compared with copies held here, which go stale if other code changes those
 * widgets directly. Timers, ticks, column widths and the edit field are compared with their live
 * state instead. Visibility, colours and progress are handed on without comparison.
 */
#include "dashboard/qt/qt_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTimer>
#include <stdexcept>

#include "dashboard/qt/artwork.h"
#include "dashboard/qt/colour.h"
#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_label.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/dock_window.h"
#include "dashboard/qt/form1_window.h"
#include "dashboard/qt/hotkey_edit.h"
#include "dashboard/qt/qt_text.h"
#include "dashboard/qt/toolkit_scaling.h"

namespace tachlyn {
namespace {

// The window's component of this name; the window description and the ids must agree.
template <typename Widget>
Widget* Find(const QObject& window, std::string_view name) {
  // The search covers nested children and matches the type as well as the name, so a component of
  // the right name but another class also ends in the exception.
  auto* found = window.findChild<Widget*>(QtText(name));
  if (found == nullptr) throw std::logic_error("Form1 has no component " + std::string(name));
  return found;
}

// `shown` is the UTF-8 copy of a widget's text: true, and `shown` updated, when `text` differs.
bool Changes(std::string& shown, std::string_view text) {
  if (shown == text) return false;
  shown.assign(text);
  return true;
}

}  // namespace

QtView::QtView(Form1Window& window, double toolkit_factor)
    : window_(window), toolkit_factor_(toolkit_factor) {
  for (const Label id : kAllLabels) {
    labels_[Index(id)] = Find<DashLabel>(window, Name(id));
    // The copy starts from the text the window already has, so a first SetCaption with that same
    // text is recognised as no change.
    captions_[Index(id)] = labels_[Index(id)]->text().toStdString();
  }
  for (const Picture id : kAllPictures) {
    pictures_[Index(id)] = Find<DashPicture>(window, Name(id));
  }
  for (const Gauge id : kAllGauges) {
    gauges_[Index(id)] = Find<DashGauge>(window, Name(id));
  }
  for (const Timer id : kAllTimers) {
    // Timers and actions come from the window by id, so no object name is searched for them.
    timers_[Index(id)] = &window.TimerOf(id);
  }
  for (const MenuItem id : kAllMenuItems) {
    menu_items_[Index(id)] = &window.Action(id);
    menu_captions_[Index(id)] = menu_items_[Index(id)]->text().toStdString();
  }
  grid_ = Find<QTableWidget>(window, "StringGrid1");
  edit_ = Find<HotkeyEdit>(window, "Edit1");
}

void QtView::SetCaption(Label label, std::string_view text) {
  if (Changes(captions_[Index(label)], text)) labels_[Index(label)]->setText(QtText(text));
}

void QtView::SetFontColor(Label label, Colour colour) {
  labels_[Index(label)]->setTextColor(ToQColor(colour));
}

void QtView::SetVisible(Label label, bool visible) { labels_[Index(label)]->setVisible(visible); }

void QtView::SetVisible(Picture picture, bool visible) {
  pictures_[Index(picture)]->setVisible(visible);
}

void QtView::SetVisible(Gauge gauge, bool visible) { gauges_[Index(gauge)]->setVisible(visible); }

// isVisible would be false for every part while the window itself is hidden. isHidden tells only
// the part's own setting, so a lamp switched on before the window is shown already reads as
// visible.
bool QtView::IsVisible(Label label) const { return !labels_[Index(label)]->isHidden(); }
bool QtView::IsVisible(Picture picture) const { return !pictures_[Index(picture)]->isHidden(); }
bool QtView::IsVisible(Gauge gauge) const { return !gauges_[Index(gauge)]->isHidden(); }

void QtView::SetPicture(Picture picture, ImageList list, int index) {
  PictureSource& source = picture_sources_[Index(picture)];
  // Both numbers start at -1, so the first valid picture is loaded. After list 0, index 3, a
  // second call with 0 and 3 ends here, before any artwork is fetched.
  if (source.list == static_cast<int>(list) && source.index == index) return;
  source = {static_cast<int>(list), index};
  pictures_[Index(picture)]->setArtwork(ImageListArtwork(list, index));
}

void QtView::SetProgress(Gauge gauge, std::int64_t progress) {
  gauges_[Index(gauge)]->setProgress(progress);
}

void QtView::SetBackColor(Gauge gauge, Colour colour) {
  gauges_[Index(gauge)]->setBackColor(ToQColor(colour));
}

// A QTimer restarts when its interval is set or when it is started again; a timer set to what it
// already has must keep running undisturbed.
void QtView::SetTimerInterval(Timer timer, int milliseconds) {
  QTimer& qt_timer = *timers_[Index(timer)];
  if (qt_timer.interval() == milliseconds) return;
  // On a stopped timer this only stores the interval; on a running one it begins a new full
  // period.
  qt_timer.setInterval(milliseconds);
}

void QtView::SetTimerEnabled(Timer timer, bool enabled) {
  QTimer& qt_timer = *timers_[Index(timer)];
  if (qt_timer.isActive() == enabled) return;
  if (enabled) {
    // Without an argument, start uses the interval set last.
    qt_timer.start();
  } else {
    qt_timer.stop();
  }
}

int QtView::TimerInterval(Timer timer) const { return timers_[Index(timer)]->interval(); }
bool QtView::TimerEnabled(Timer timer) const { return timers_[Index(timer)]->isActive(); }

void QtView::SetMenuCaption(MenuItem item, std::string_view caption) {
  if (Changes(menu_captions_[Index(item)], caption)) {
    menu_items_[Index(item)]->setText(QtText(caption));
  }
}

void QtView::SetMenuChecked(MenuItem item, bool checked) {
  if (window_.Tick(item) == checked) return;
  window_.SetTick(item, checked);
}

void QtView::SetCell(int column, int row, std::string_view text) {
  // A cell outside the grid is dropped silently. The check must precede the casts below, which
  // would turn -1 into a huge index.
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return;
  std::string& shown = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // QTableWidget has the row first, the reverse of this method's parameters. It answers null for a
  // cell without an item, so every cell needs its item before it is first written.
  if (Changes(shown, text)) grid_->item(row, column)->setText(QtText(text));
}

void QtView::SetColumnWidth(int column, int pixels) {
  if (column < 0 || column >= kGridColumns || window_.ColumnWidth(column) == pixels) return;
  window_.SetColumnWidth(column, pixels);
}

void QtView::SetSelectedRow(int row) {
  if (grid_->currentRow() == row) return;
  grid_->selectRow(row);
}

void QtView::SetEditText(std::string_view text) {
  // No copy is kept for the edit field: comparing with the field itself takes in what was typed
  // since the last call.
  if (edit_->text().toStdString() == text) return;
  edit_->setText(QtText(text));
}

std::string QtView::EditText() const { return edit_->text().toStdString(); }
int QtView::EditCaret() const { return edit_->cursorPosition(); }

void QtView::SetEditCaret(int position) {
  if (edit_->cursorPosition() == position) return;
  edit_->setCursorPosition(position);
}

void QtView::PlaceWindow(WindowRect rect) {
  // Once the frame is gone, later calls go straight to the geometry, so moving the strip does not
  // hide and show it again.
  if (!window_.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    // Must be read before the flag is set, as the answer would be false afterwards.
    const bool shown = window_.isVisible();
    window_.setWindowFlag(Qt::FramelessWindowHint, true);
    // Qt sets the window's type anew with its flags.
    DeclareDock(window_);
    if (shown) window_.show();  // changing the flags hides a shown window
  }
  const QRect place(rect.left, rect.top, rect.width, rect.height);
  window_.setGeometry(place);
  ReserveRowsBelow(window_, place);
}

WindowRect QtView::WindowPlace() const {
  const QRect place = window_.geometry();
  return {place.x(), place.y(), place.width(), place.height()};
}

void QtView::SetScale(double scale) { window_.SetScale(scale); }
double QtView::Scale() const { return window_.Scale(); }

// The two factors multiply: a screen at 144 DPI gives 1.5, and with a toolkit factor of 2 the
// result is 3.
double QtView::ScreenScale() const { return ScreenScaleOf(window_) * toolkit_factor_; }

// Timer and input handlers may run inside this call and use the view again before it returns.
void QtView::ProcessPendingEvents() { QCoreApplication::processEvents(); }

// close sends a close event that the window can refuse, so the window may still be open
// afterwards.
void QtView::RequestClose() { window_.close(); }

}  // namespace tachlyn
