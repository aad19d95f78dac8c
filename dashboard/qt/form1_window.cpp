#include "dashboard/qt/form1_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <map>
#include <utility>

#include "core/strip_scale.h"
#include "dashboard/form1_design.h"
#include "dashboard/qt/artwork.h"
#include "dashboard/qt/close_key.h"
#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_part.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/dashboard_fonts.h"
#include "dashboard/qt/qt_text.h"
#include "ui_Form1.h"

// The artwork lives in a static library: its resources are registered explicitly.
static void RegisterArtwork() { Q_INIT_RESOURCE(tachlyn); }

namespace tachlyn {

Form1Window::Form1Window(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Form1>()) {
  RegisterArtwork();
  LoadDashboardFonts();
  ui_->setupUi(this);
  for (QObject* child : children()) {
    if (auto* part = qobject_cast<DashPart*>(child)) parts_.push_back(part);
  }
  // The paint event fills what no part covers with the window colour itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Follows the mouse for the cursor of the part beneath it.
  setMouseTracking(true);
  ApplyFontPixelSizes(*this, scale_);
  PrepareGrid();
  KeepDesign();
  BuildTimers();
  BuildPopupMenu();
  WireInputs();
}

Form1Window::~Form1Window() = default;

void Form1Window::PrepareGrid() {
  QTableWidget& grid = *ui_->StringGrid1;
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int column = 0; column < grid.columnCount(); ++column) {
      auto* cell = new QTableWidgetItem();
      // The heading row is fixed: it cannot be selected.
      cell->setFlags(row == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      grid.setItem(row, column, cell);
    }
  }
  grid.selectRow(1);
}

void Form1Window::KeepDesign() {
  for (DashPart* part : parts_)
    part_boxes_.emplace_back(part, part->geometry());
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) widget_boxes_.emplace_back(child, child->geometry());
  }
  const QTableWidget& grid = *ui_->StringGrid1;
  grid_row_height_ = grid.verticalHeader()->defaultSectionSize();
  for (int column = 0; column < grid.columnCount(); ++column)
    grid_column_widths_.push_back(grid.columnWidth(column));
}

namespace {

QRect Scaled(const QRect& box, double scale) {
  const DesignBox scaled = ScaledBox({box.x(), box.y(), box.width(), box.height()}, scale);
  return {scaled.left, scaled.top, scaled.width, scaled.height};
}

}  // namespace

// The boxes first: a label that fits its box to its text keeps the edge it is aligned to when its
// font changes next.
void Form1Window::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (const auto& [part, box] : part_boxes_)
    part->setGeometry(Scaled(box, scale));
  for (const auto& [widget, box] : widget_boxes_)
    widget->setGeometry(Scaled(box, scale));
  ApplyFontPixelSizes(*this, scale);
  for (DashPicture* picture : findChildren<DashPicture*>())
    picture->setScale(scale);
  for (DashGauge* gauge : findChildren<DashGauge*>())
    gauge->setScale(scale);
  QTableWidget& grid = *ui_->StringGrid1;
  const int row_height = ScaledPixels(grid_row_height_, scale);
  grid.verticalHeader()->setMinimumSectionSize(row_height);
  grid.verticalHeader()->setDefaultSectionSize(row_height);
  for (int row = 0; row < grid.rowCount(); ++row)
    grid.setRowHeight(row, row_height);
  for (int column = 0; column < grid.columnCount(); ++column) {
    grid.setColumnWidth(column, ScaledPixels(ColumnWidth(column), scale));
  }
  update();
}

QRect Form1Window::SpareRegion() const {
  const DesignBox spare = tachlyn::SpareRegion(width(), height(), scale_);
  return {spare.left, spare.top, spare.width, spare.height};
}

int Form1Window::ColumnWidth(int column) const {
  return grid_column_widths_.at(static_cast<std::size_t>(column));
}

void Form1Window::SetColumnWidth(int column, int design_pixels) {
  if (column < 0 || column >= std::ssize(grid_column_widths_)) return;
  grid_column_widths_[static_cast<std::size_t>(column)] = design_pixels;
  ui_->StringGrid1->setColumnWidth(column, ScaledPixels(design_pixels, scale_));
}

void Form1Window::BuildTimers() {
  for (const Timer id : kAllTimers) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QtText(Name(id)));
    timer->setInterval(design::kTimerIntervals[Index(id)]);
    // The pause, the relay's delay and the blink count exact intervals.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id] {
      if (app_ != nullptr) app_->OnTimer(id);
    });
    timers_[Index(id)] = timer;
  }
}

void Form1Window::BuildPopupMenu() {
  popup_menu_ = new QMenu(this);
  popup_menu_->setObjectName("PopupMenu1");
  popup_menu_->installEventFilter(this);
  std::map<std::pair<int, int>, QActionGroup*> radio_groups;
  std::array<QMenu*, kMenuItemNames.size()> submenus{};
  for (const MenuEntry& entry : kMenuStructure) {
    QMenu* holder =
        entry.parent < 0 ? popup_menu_ : submenus[static_cast<std::size_t>(entry.parent)];
    QAction* action = nullptr;
    switch (entry.kind) {
      case MenuKind::Submenu: {
        QMenu* submenu = holder->addMenu(QString());
        submenu->setObjectName(QtText(Name(entry.item)));
        submenu->installEventFilter(this);
        submenus[Index(entry.item)] = submenu;
        action = submenu->menuAction();
        break;
      }
      case MenuKind::Separator:
        action = holder->addSeparator();
        break;
      case MenuKind::Command:
      case MenuKind::Radio:
      case MenuKind::Check:
        action = holder->addAction(QString());
        break;
    }
    action->setObjectName(QtText(Name(entry.item)));
    if (entry.kind == MenuKind::Radio || entry.kind == MenuKind::Check) action->setCheckable(true);
    if (entry.kind == MenuKind::Radio) {
      QActionGroup*& group = radio_groups[{entry.parent, entry.group}];
      if (group == nullptr) {
        group = new QActionGroup(holder);
        // The core owns the ticks; the group only gives the items their radio look.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      group->addAction(action);
    }
    if (entry.kind != MenuKind::Submenu && entry.kind != MenuKind::Separator) {
      const MenuItem item = entry.item;
      connect(action, &QAction::triggered, this, [this, item] { MenuItemTriggered(item); });
    }
    actions_[Index(entry.item)] = action;
  }
  // English1 and German1 read the same in both languages.
  Action(MenuItem::English1).setText("English");
  Action(MenuItem::German1).setText("Deutsch");
  Action(MenuItem::SpracheLanguage1).setIcon(QIcon(ArtworkPath(design::kLanguageMenuArtwork)));
}

void Form1Window::WireInputs() {
  ui_->Edit1->SetKeyFilter(
      [this](char32_t typed) { return app_ == nullptr || app_->Edit1KeyPress(typed); });
  connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] {
    if (app_ != nullptr) app_->Edit1Change();
  });
  connect(ui_->imgDS, &DashPicture::clicked, this, [this] {
    if (app_ != nullptr) app_->imgDSClick();
  });
  // The strip is a dock, which window managers mostly do not close with Alt+F4.
  close_key_ = std::make_unique<CloseKeyWatch>(*this);
}

void Form1Window::SetTick(MenuItem item, bool ticked) {
  ticks_[Index(item)] = ticked;
  ShowTicks();
}

// Unticks first, so that a radio group never unticks an item the core has just ticked.
void Form1Window::ShowTicks() {
  for (const bool pass : {false, true}) {
    for (const MenuItem item : kAllMenuItems) {
      QAction& action = Action(item);
      if (action.isCheckable() && ticks_[Index(item)] == pass) action.setChecked(pass);
    }
  }
}

void Form1Window::MenuItemTriggered(MenuItem item) {
  // A checkable action toggles itself when triggered; the core decides what is ticked.
  ShowTicks();
  if (app_ != nullptr) app_->OnMenuClick(item);
}

// Every part is painted within each rectangle of its box that needs painting, with that
// rectangle as its clip: the raster engine then copies a picture row by row, where a clip of many
// rectangles would send it through span blending, split across worker threads. A part that changed
// needs one rectangle of its box painted; only a part beneath others, such as the background
// picture, is painted in several pieces.
void Form1Window::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& dirty = event->region();
  // The region right of the design shows the window's colour until a panel takes it.
  const QRect spare = SpareRegion();
  if (dirty.intersects(spare)) painter.fillRect(dirty.boundingRect() & spare, palette().window());
  QRegion uncovered = dirty - spare;
  for (const DashPart* part : parts_) {
    if (!part->isHidden() && part->CoversBox()) uncovered -= part->geometry();
  }
  for (const QRect& rect : uncovered)
    painter.fillRect(rect, palette().window());
  for (const DashPart* part : parts_) {
    if (part->isHidden() || !dirty.intersects(part->geometry())) continue;
    for (const QRect& rect : dirty & part->geometry()) {
      painter.save();
      painter.setClipRect(rect);
      painter.translate(part->geometry().topLeft());
      part->Paint(painter);
      painter.restore();
    }
  }
  if (paint_observer_) paint_observer_();
}

void Form1Window::ObservePaints(std::function<void()> painted) {
  paint_observer_ = std::move(painted);
  for (DashPart* part : parts_)
    part->ReportRepaintsTo(&repaint_requested_);
}

DashPart* Form1Window::PartAt(QPoint point) const {
  const auto top = std::find_if(parts_.rbegin(), parts_.rend(), [point](const DashPart* part) {
    return !part->isHidden() && part->geometry().contains(point);
  });
  return top == parts_.rend() ? nullptr : *top;
}

void Form1Window::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = qobject_cast<DashPicture*>(PartAt(event->position().toPoint()));
  }
  QWidget::mousePressEvent(event);
}

void Form1Window::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && pressed_ != nullptr) {
    DashPicture* picture = pressed_;
    pressed_ = nullptr;
    if (picture->geometry().contains(event->position().toPoint())) emit picture->clicked();
  }
  QWidget::mouseReleaseEvent(event);
}

void Form1Window::mouseMoveEvent(QMouseEvent* event) {
  const DashPart* part = PartAt(event->position().toPoint());
  if (part != nullptr && part->cursor()) {
    setCursor(*part->cursor());
  } else {
    unsetCursor();
  }
  QWidget::mouseMoveEvent(event);
}

void Form1Window::contextMenuEvent(QContextMenuEvent* event) {
  popup_menu_->popup(event->globalPos());
  event->accept();
}

void Form1Window::showEvent(QShowEvent* event) {
  FollowScreen();
  QWidget::showEvent(event);
}

void Form1Window::FollowScreen() {
  QWindow* window = windowHandle();
  if (following_screen_ || window == nullptr) return;
  following_screen_ = true;
  const auto tell = [this] {
    if (app_ != nullptr) app_->ScreenScaleChanged();
  };
  const auto watch = [this, tell](QScreen* screen) {
    disconnect(screen_dpi_);
    if (screen != nullptr)
      screen_dpi_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this, tell);
  };
  watch(window->screen());
  connect(window, &QWindow::screenChanged, this, [watch, tell](QScreen* screen) {
    watch(screen);
    tell();
  });
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  auto* menu = qobject_cast<QMenu*>(watched);
  const bool key_event = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (menu == nullptr || !key_event || replaying_) return QWidget::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const bool chooses =
      key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
  if (!chooses) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    if (!key.isAutoRepeat()) choosing_key_ = key.key();
    return true;
  }
  if (key.isAutoRepeat() || key.key() != std::exchange(choosing_key_, 0)) return true;
  QKeyEvent press(QEvent::KeyPress, key.key(), key.modifiers(), key.text());
  replaying_ = true;
  QCoreApplication::sendEvent(menu, &press);
  replaying_ = false;
  return true;
}

void Form1Window::closeEvent(QCloseEvent* event) {
  if (app_ != nullptr && !app_->FormCloseQuery()) {
    event->ignore();
    return;
  }
  if (app_ != nullptr) app_->FormClose();
  event->accept();
}

}  // namespace tachlyn
