// The window built from resources/Form1.ui: every component by its name, with its kind, place,
// size, look and initial state, the popup menu and the window's inputs.
#include "dashboard/qt/form1_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QRawFont>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <map>
#include <string>

#include "core/strip_scale.h"
#include "dashboard/form1_design.h"
#include "dashboard/qt/colour.h"
#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_label.h"
#include "dashboard/qt/dash_part.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/dashboard_fonts.h"
#include "dashboard/qt/hotkey_edit.h"
#include "dashboard/qt/qt_text.h"
#include "form1_expected.h"

namespace tachlyn {
namespace {

// The tests read a Form1Window back through Qt: Child finds a component by object name and type,
// and gives null when no descendant has both. What is found is compared with the design tables and
// with the expected layouts from form1_expected.h. Later tests change the window by scale, ticks
// and mouse events and check how it answers. The last two tests leave the window aside and use a
// HotkeyEdit and a DashPicture on their own.
template <typename Widget>
Widget* Child(const QWidget& window, std::string_view name) {
  return window.findChild<Widget*>(QtText(name));
}

using namespace testing::form1;

QRect ToQRect(const Box& box) { return {box.x, box.y, box.width, box.height}; }

// Only R means right; any other value of Align is taken as left.
Qt::Alignment ToQt(Align align) { return align == R ? Qt::AlignRight : Qt::AlignLeft; }

// GoogleTest makes a new fixture for each test, so texts, scales and ticks set in one test do not
// reach the next, and each starts from the design state.
class Form1Test : public ::testing::Test {
 protected:
  Form1Window window;
};

TEST_F(Form1Test, IsTheBorderlessStripOfItsDesign) {
  EXPECT_EQ(window.objectName(), "Form1");
  EXPECT_EQ(window.size(), QSize(1280, 105));
  EXPECT_EQ(window.windowTitle(), "Tachlyn1E2");
  EXPECT_EQ(ToColour(window.palette().color(QPalette::Window)), colours::kWindow);
  EXPECT_TRUE(window.autoFillBackground());
  EXPECT_EQ(window.font().family(), "Arial");
  EXPECT_EQ(window.font().pixelSize(), 11);
}

TEST_F(Form1Test, EveryLabelHasItsPlaceLookAndDesignState) {
  for (const Label id : kAllLabels) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* label = Child<DashLabel>(window, Name(id));
    ASSERT_NE(label, nullptr);
    // Both tables are indexed by the enumerator's value, so their rows must stand in the order of
    // Label. A row out of place makes a label be compared with the data of another.
    const LabelLayout& layout = kLabelLayouts[static_cast<std::size_t>(id)];
    const design::LabelDesign& design = design::kLabels[static_cast<std::size_t>(id)];

    EXPECT_EQ(label->text().toStdString(), design.caption);
    EXPECT_EQ(!label->isHidden(), design.visible);
    EXPECT_EQ(ToColour(label->textColor()), design.font_colour);
    EXPECT_EQ(label->alignment(), ToQt(layout.align));
    EXPECT_EQ(label->opaque(), layout.opaque);
    // The back colour is compared only where the label paints one; for the other labels the
    // table's colour is not looked at.
    if (layout.opaque) {
      EXPECT_EQ(ToColour(label->backColor()), layout.back);
    }
    EXPECT_EQ(label->font().family().toStdString(), layout.family);
    EXPECT_EQ(label->font().bold(), layout.bold);

    const QRect box = label->geometry();
    EXPECT_EQ(box.top(), layout.y);
    EXPECT_EQ(label->autoSize(), layout.sizing == kAuto);
    if (layout.sizing == kFixed) {
      EXPECT_EQ(box, QRect(layout.x, layout.y, layout.width, layout.height));
    } else {
      const QFontMetrics metrics(label->font());
      // An auto-sized label is as wide as its text and as high as its font. An empty caption is
      // measured as one space, so the box is expected to keep a width even with nothing to show.
      const QString measured = label->text().isEmpty() ? QString(" ") : label->text();
      EXPECT_EQ(box.size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
      // For a right-aligned auto-sized label, the layout's x is the right edge, and the text grows
      // to the left from it. The edge is left + width, because QRect::right() is one less: a box
      // at 100 that is 30 wide ends at 130, but right() gives 129.
      EXPECT_EQ(layout.align == R ? box.left() + box.width() : box.left(), layout.x);
    }
    if (layout.family == kArial) {
      EXPECT_EQ(label->font().pixelSize(), layout.character_height);
    } else {
      // Faces other than Arial may be set smaller than the design's character height, so that
      // height is only an upper limit for them.
      EXPECT_LE(label->font().pixelSize(), layout.character_height);
    }
  }
}

// The widest number each fuel label has room for keeps clear of the component beside it: the laps
// symbol, the average sign, the pedal percentages. (The boost text keeps room for a vacuum of
// -14.50 PSI, which reaches 4 pixels into the left end of the boost bar below it.)
TEST_F(Form1Test, WidestNumbersKeepClearOfTheirNeighbours) {
  const auto box_with = [this](Label id, const QString& text) {
    auto* label = Child<DashLabel>(window, Name(id));
    // The text is set before the box is read, since an auto-sized label takes its width from its
    // text. The label keeps this text afterwards.
    label->setText(text);
    return label->geometry();
  };
  // The left edge is read with the widest pedal text already set, so the last check below compares
  // both labels at their widest.
  const int pedals_left = box_with(Label::lblKupplung, "888").left();
  // QRect::right() is the last column inside the box, so a box may end on the limit itself. The
  // check against pedals_left is strict because that column already belongs to the neighbour.
  EXPECT_LE(box_with(Label::lblFuel, "888.88%").right(), 1035);
  EXPECT_LE(box_with(Label::lblRunden, "888.8").right(), 1107);
  EXPECT_LT(box_with(Label::lblDurchschnitt, "888.8%").right(), pedals_left);
}

// The widest text each seven-segment readout shows stays inside its box.
TEST_F(Form1Test, DigitTextsFitTheirBoxes) {
  const std::array<std::pair<Label, QString>, 5> widest = {{
      {Label::lblDrehZahlFG, "88.8"},
      {Label::lblSpeedFG, "888"},
      {Label::lblGear, "8"},
      {Label::lblMachSpeed, "888888"},
      {Label::lblMachText, "Mach 88.8"},
  }};
  for (const auto& [id, text] : widest) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* label = Child<DashLabel>(window, Name(id));
    const QFontMetrics metrics(label->font());
    // The text is measured as SevenSegmentText turns it out, not as written in the table. The
    // width check uses the advance, which includes the space around the digits, while the height
    // check uses only the ink.
    const QRect ink = metrics.boundingRect(SevenSegmentText(text));
    EXPECT_LE(metrics.horizontalAdvance(SevenSegmentText(text)), label->width());
    EXPECT_LE(ink.height(), label->height());
  }
}

// The big digits are drawn in the seven-segment face that ships in the program's resources,
// whatever fonts the system has: this test runs once more with the system's fonts hidden.
TEST_F(Form1Test, DigitsUseTheSevenSegmentFaceOfTheResources) {
  QFile file(QString::fromLatin1(kSevenSegmentResource));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // QRawFont takes the family name from the file's own bytes, without asking the system's font
  // database, so the expected name does not depend on installed fonts.
  const QString face = QRawFont(file.readAll(), 12).familyName();
  EXPECT_EQ(face, "DSEG7 Classic");
  for (const Label id : {Label::lblDrehZahlFG, Label::lblSpeedFG, Label::lblGear,
                         Label::lblMachSpeed, Label::lblMachText}) {
    const auto* label = Child<DashLabel>(window, Name(id));
    // QFontInfo tells which font was really matched. QFont::family() would repeat the name that
    // was asked for, even if another face had been put in its place.
    EXPECT_EQ(QFontInfo(label->font()).family(), face) << Name(id);
  }
}

TEST_F(Form1Test, EveryPictureHasItsPlaceAndArtwork) {
  const auto* background = Child<DashPicture>(window, "Image4");
  ASSERT_NE(background, nullptr);
  for (const Picture id : kAllPictures) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* picture = Child<DashPicture>(window, Name(id));
    ASSERT_NE(picture, nullptr);
    const PictureLayout& layout = kPictureLayouts[static_cast<std::size_t>(id)];
    EXPECT_EQ(picture->geometry(), ToQRect(layout.box));
    EXPECT_EQ(picture->transparent(), layout.transparent);
    const bool visible = std::find(design::kVisiblePictures.begin(), design::kVisiblePictures.end(),
                                   id) != design::kVisiblePictures.end();
    EXPECT_EQ(!picture->isHidden(), visible);
    EXPECT_EQ(!picture->image().isNull(), layout.artwork);
    // Pictures without artwork have no pixels to compare, Image4 is the background itself, and
    // imgMach does not have the size of its box and is checked after the loop.
    if (!layout.artwork || id == Picture::Image4 || id == Picture::imgMach) continue;
    // A lamp is drawn over its unlit twin: its picture has the size of its box, and where the
    // lamp leaves its corners free they show the strip exactly as the background does.
    const QImage& lit = picture->image();
    const QRect box = ToQRect(layout.box);
    ASSERT_EQ(lit.size(), box.size());
    for (const QPoint corner : {QPoint(0, 0), QPoint(lit.width() - 1, lit.height() - 1)}) {
      // The lamp's pixel is counted from its own corner and the background's from the strip's. For
      // a lamp at (100, 20), its pixel (0, 0) is compared with (100, 20) of the background.
      EXPECT_EQ(lit.pixel(corner), background->image().pixel(box.topLeft() + corner));
    }
  }
  // The Mach patch is taller than its box and clipped; it has the window colour.
  const QImage& patch = Child<DashPicture>(window, "imgMach")->image();
  EXPECT_EQ(patch.size(), QSize(185, 65));
  EXPECT_EQ(ToColour(QColor(patch.pixel(100, 30))), colours::kWindow);
}

TEST_F(Form1Test, EveryGaugeHasItsPlaceColoursAndRange) {
  for (const Gauge id : kAllGauges) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* gauge = Child<DashGauge>(window, Name(id));
    ASSERT_NE(gauge, nullptr);
    const design::GaugeDesign& design = design::kGauges[static_cast<std::size_t>(id)];
    EXPECT_EQ(gauge->geometry(), ToQRect(kGaugeBoxes[static_cast<std::size_t>(id)]));
    EXPECT_EQ(ToColour(gauge->foreColor()), design.fore_colour);
    EXPECT_EQ(ToColour(gauge->backColor()), colours::kWindow);
    EXPECT_EQ(gauge->minValue(), design.minimum);
    EXPECT_EQ(gauge->maxValue(), design.maximum);
    EXPECT_EQ(gauge->progress(), design.minimum);
    EXPECT_EQ(!gauge->isHidden(), design.visible);
  }
}

TEST_F(Form1Test, GridIsTheBorderlessSixBySixStandingsTable) {
  const auto* grid = Child<QTableWidget>(window, "StringGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->geometry(), QRect(16, 8, 265, 89));
  EXPECT_EQ(grid->rowCount(), kGridRows);
  EXPECT_EQ(grid->columnCount(), kGridColumns);
  EXPECT_TRUE(grid->verticalHeader()->isHidden());
  EXPECT_TRUE(grid->horizontalHeader()->isHidden());
  // This is the row height at scale 1; the scale test expects 21 from it at 1.5.
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 14);
  EXPECT_EQ(grid->frameShape(), QFrame::NoFrame);
  EXPECT_FALSE(grid->showGrid());
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(ToColour(grid->palette().color(QPalette::Base)), colours::kWindow);
  EXPECT_EQ(ToColour(grid->palette().color(QPalette::Text)), colours::kNavy);
  EXPECT_EQ(grid->font().family(), "Arial");
  EXPECT_EQ(grid->font().pixelSize(), 11);
  for (int column = 0; column < kGridColumns; ++column) {
    // With both headers hidden, the headings are ordinary cells in row 0. They need their
    // selectable flag cleared, or a click could select the heading row like a standings row.
    EXPECT_FALSE(grid->item(0, column)->flags() & Qt::ItemIsSelectable) << "heading " << column;
    EXPECT_TRUE(grid->item(1, column)->flags() & Qt::ItemIsSelectable) << "row 1, " << column;
  }
}

TEST_F(Form1Test, EditBoxIsTheOnlyControlInTheTabOrder) {
  const auto* edit = Child<HotkeyEdit>(window, "Edit1");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->geometry(), QRect(976, 80, 16, 17));
  EXPECT_FALSE(edit->hasFrame());
  EXPECT_EQ(edit->maxLength(), design::kEditMaxLength);
  EXPECT_EQ(edit->text().toStdString(), design::kEditText);
  EXPECT_EQ(ToColour(edit->palette().color(QPalette::Base)), colours::kWindow);
  EXPECT_EQ(ToColour(edit->palette().color(QPalette::Text)), colours::kNavy);
  EXPECT_EQ(edit->font().pixelSize(), 13);
  EXPECT_TRUE(edit->font().bold());
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // The focus policies are bit sets, and StrongFocus and WheelFocus contain TabFocus. Testing
    // the bit finds those too, which a comparison with TabFocus alone would miss.
    if (widget->focusPolicy() & Qt::TabFocus) {
      EXPECT_EQ(widget, edit) << widget->objectName().toStdString();
    }
  }
}

// Later components are painted over earlier ones; the grid and the edit box lie over all.
TEST_F(Form1Test, ComponentsLieInPaintOrder) {
  std::vector<std::string> stacked;
  for (const QObject* child : window.children()) {
    const bool part = qobject_cast<const DashPart*>(child) != nullptr;
    // A popup menu is also a widget and can be a child of the window, but it is a window of its
    // own and has no place in the strip's stacking, so it is left out. Timers and actions are
    // neither parts nor widgets.
    const bool child_widget =
        child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow();
    if ((part || child_widget) && !child->objectName().isEmpty()) {
      stacked.push_back(child->objectName().toStdString());
    }
  }
  // The whole list is compared, so a missing, extra or misplaced component fails, not only a pair
  // in the wrong order.
  EXPECT_EQ(stacked, std::vector<std::string>(kPaintOrder.begin(), kPaintOrder.end()));
}

TEST_F(Form1Test, TimersHaveTheirDesignIntervalsAndAreStopped) {
  for (const Timer id : kAllTimers) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* timer = window.findChild<QTimer*>(QtText(Name(id)));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), design::kTimerIntervals[static_cast<std::size_t>(id)]);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
  }
}

TEST_F(Form1Test, PopupMenuHasEveryItemInOrderWithItsKindAndGroup) {
  const auto* popup = window.findChild<QMenu*>("PopupMenu1");
  ASSERT_NE(popup, nullptr);
  // Counts the entries already matched in each menu. The table may therefore go down into a
  // submenu and come back to its parent without losing the place there.
  std::map<const QMenu*, qsizetype> next_position;
  std::map<std::pair<int, int>, const QActionGroup*> groups;
  for (const MenuEntry& entry : kMenuStructure) {
    SCOPED_TRACE(std::string(Name(entry.item)));
    // A negative parent stands for the popup itself. Any other is the MenuItem that opens the
    // submenu, and the QMenu must carry that item's name as its object name.
    const QMenu* holder =
        entry.parent < 0
            ? popup
            : window.findChild<QMenu*>(QtText(Name(static_cast<MenuItem>(entry.parent))));
    ASSERT_NE(holder, nullptr);
    // QList::value gives null for a position past the end, so a menu with too few actions stops at
    // the assertion below instead of reading outside the list.
    const QAction* action = holder->actions().value(next_position[holder]++);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->objectName().toStdString(), Name(entry.item));
    EXPECT_EQ(action->isSeparator(), entry.kind == MenuKind::Separator);
    EXPECT_EQ(action->menu() != nullptr, entry.kind == MenuKind::Submenu);
    EXPECT_EQ(action->isCheckable(),
              entry.kind == MenuKind::Radio || entry.kind == MenuKind::Check);
    EXPECT_EQ(action->isChecked(), false);
    if (entry.kind == MenuKind::Radio) {
      ASSERT_NE(action->actionGroup(), nullptr);
      EXPECT_TRUE(action->actionGroup()->isExclusive());
      // This is a reference into the map: the first radio item of a parent and group finds null
      // and stores its action group, and each later one must have that same group.
      const QActionGroup*& group = groups[{entry.parent, entry.group}];
      if (group == nullptr) group = action->actionGroup();
      EXPECT_EQ(action->actionGroup(), group);
    } else {
      EXPECT_EQ(action->actionGroup(), nullptr);
    }
  }
  EXPECT_EQ(groups.size(), 5U);  // five radio groups, one per submenu
  // By now each count is the number of table entries found in that menu, so an action the table
  // does not name makes the sizes differ.
  for (const auto& [holder, count] : next_position)
    EXPECT_EQ(holder->actions().size(), count);
  EXPECT_FALSE(window.Action(MenuItem::SpracheLanguage1).icon().isNull());
  EXPECT_EQ(window.Action(MenuItem::English1).text(), "English");
  EXPECT_EQ(window.Action(MenuItem::German1).text(), "Deutsch");
}

// At a scale every box's edges, every font and every picture follow the design; back at 1 the
// strip is its design again, pixel for pixel.
TEST_F(Form1Test, ScaleTakesEveryBoxFontAndPictureFromTheDesign) {
  const auto scaled = [](const Box& box, double scale) {
    const DesignBox edges = ScaledBox({box.x, box.y, box.width, box.height}, scale);
    return QRect(edges.left, edges.top, edges.width, edges.height);
  };
  // Taken before the first SetScale, so it holds the geometry and font size at scale 1. The label
  // fonts at 1.5 are worked out from it, and the return to 1 is compared with it.
  std::map<const DashPart*, std::pair<QRect, int>> design;
  for (const DashPart* part : window.findChildren<DashPart*>())
    design[part] = {part->geometry(), part->font().pixelSize()};
  const auto* grid = Child<QTableWidget>(window, "StringGrid1");

  window.SetScale(1.5);
  for (const Picture id : kAllPictures) {
    SCOPED_TRACE(std::string(Name(id)));
    EXPECT_EQ(Child<DashPart>(window, Name(id))->geometry(),
              scaled(kPictureLayouts[static_cast<std::size_t>(id)].box, 1.5));
  }
  for (const Gauge id : kAllGauges) {
    auto* gauge = Child<DashGauge>(window, Name(id));
    EXPECT_EQ(gauge->geometry(), scaled(kGaugeBoxes[static_cast<std::size_t>(id)], 1.5));
    // Each gauge is filled up so that FilledWidth shows the whole inner width. The gauges stay
    // full, which the check of gFuel at the end of the test relies on.
    gauge->setProgress(gauge->maxValue());
    EXPECT_EQ(gauge->FilledWidth(), gauge->width() - 4);  // inside a border of 2 pixels
  }
  for (const Label id : kAllLabels) {
    SCOPED_TRACE(std::string(Name(id)));
    const auto* label = Child<DashLabel>(window, Name(id));
    const LabelLayout& layout = kLabelLayouts[static_cast<std::size_t>(id)];
    EXPECT_EQ(label->font().pixelSize(), ScaledFontPixels(design[label].second, 1.5));
    if (layout.sizing == kFixed) {
      EXPECT_EQ(label->geometry(), scaled({layout.x, layout.y, layout.width, layout.height}, 1.5));
    } else {
      // For an auto-sized label only the anchored edge and the top can be worked out from the
      // layout; its width comes from the metrics of the scaled font, not from a scaled width.
      const int edge = layout.align == R ? label->geometry().right() + 1 : label->x();
      EXPECT_EQ(edge, ScaledPixels(layout.x, 1.5));
      EXPECT_EQ(label->y(), ScaledPixels(layout.y, 1.5));
    }
  }
  // 1280 * 1.5 is 1920, and 105 * 1.5 is 157.5, which is rounded up to 158.
  EXPECT_EQ(Child<DashPicture>(window, "Image4")->image().size(), QSize(1920, 158));
  EXPECT_EQ(grid->rowHeight(1), 21);
  EXPECT_EQ(grid->geometry(), scaled({16, 8, 265, 89}, 1.5));
  // The strip takes 1920 of the 2560 columns at this scale, which leaves 640 to its right.
  window.resize(2560, 158);
  EXPECT_EQ(window.SpareRegion(), QRect(1920, 0, 640, 158));
  window.resize(1800, 158);  // narrower than the design: nothing is spare
  EXPECT_TRUE(window.SpareRegion().isEmpty());

  // The way back must start from the design, not from the boxes of the moment: 158 / 1.5 is
  // 105.33, and such rounding would add up with every change of scale.
  window.SetScale(1.0);
  for (const auto& [part, box_and_font] : design) {
    EXPECT_EQ(part->geometry(), box_and_font.first) << part->objectName().toStdString();
    EXPECT_EQ(part->font().pixelSize(), box_and_font.second);
  }
  EXPECT_EQ(Child<DashPicture>(window, "Image4")->image().size(), QSize(1280, 105));
  EXPECT_EQ(grid->rowHeight(1), 14);
  const auto* fuel = Child<DashGauge>(window, "gFuel");
  // The border is 1 pixel on each side here and 2 at scale 1.5, hence 2 off the width now and 4
  // before.
  EXPECT_EQ(fuel->FilledWidth(), fuel->width() - 2);
}

// Radio items and check items show what the core ticked, whatever a click on them did.
TEST_F(Form1Test, MenuShowsTheCoresTicksAfterAClick) {
  window.SetTick(MenuItem::English1, true);
  window.SetTick(MenuItem::Preventscreensaver1, true);
  for (const MenuItem clicked :
       {MenuItem::German1, MenuItem::English1, MenuItem::Preventscreensaver1}) {
    // trigger() makes Qt change a checkable action by itself: German1 would take the tick from
    // English1 in their exclusive group, and Preventscreensaver1 would lose its own. The window
    // has to put the ticks from SetTick back each time.
    window.Action(clicked).trigger();
    EXPECT_TRUE(window.Action(MenuItem::English1).isChecked());
    EXPECT_FALSE(window.Action(MenuItem::German1).isChecked());
    EXPECT_TRUE(window.Action(MenuItem::Preventscreensaver1).isChecked());
  }
  // The core may also take away the tick of a radio item without ticking another.
  window.SetTick(MenuItem::English1, false);
  EXPECT_FALSE(window.Action(MenuItem::English1).isChecked());
}

TEST_F(Form1Test, RightClickAnywhereOpensThePopupMenu) {
  window.show();
  // The strip's parts are drawn by the window, which gets their clicks; the grid and the edit box
  // are widgets of their own.
  const auto on_part = [this](std::string_view name) {
    // A part's geometry is in window coordinates, so its centre serves directly as the position of
    // an event sent to the window.
    return std::pair<QWidget*, QPoint>(&window, Child<DashPart>(window, name)->geometry().center());
  };
  const std::array<std::pair<QWidget*, QPoint>, 5> targets = {
      on_part("Image4"), on_part("lblSpeedFG"), on_part("gFuel"),
      std::pair<QWidget*, QPoint>(Child<QTableWidget>(window, "StringGrid1")->viewport(), {2, 2}),
      std::pair<QWidget*, QPoint>(Child<QWidget>(window, "Edit1"), {2, 2})};
  for (const auto& [target, at] : targets) {
    SCOPED_TRACE(target->objectName().toStdString() + " at " + std::to_string(at.x()) + "," +
                 std::to_string(at.y()));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    // The menu must be visible as soon as the event has been handled, so it has to open without
    // blocking; a call to exec() would not return here until the menu closed.
    EXPECT_TRUE(window.PopupMenu().isVisible());
    // Hidden again so that the next target has to open the menu itself.
    window.PopupMenu().hide();
  }
}

// The light switch is a picture the window draws: the window passes it the clicks of the left
// button pressed and released inside it.
TEST_F(Form1Test, LeftClickOnTheLightSwitchIsAClick) {
  window.show();
  auto* light_switch = Child<DashPicture>(window, "imgDS");
  int clicks = 0;
  QObject::connect(light_switch, &DashPicture::clicked, [&clicks] { ++clicks; });
  const QPoint inside = light_switch->geometry().topLeft() + QPoint(20, 20);
  // Out of the four gestures only the first counts. The right button does not, nor does a left
  // press inside released 60 pixels to the right, nor a press out there released inside.
  const QPoint outside = inside + QPoint(60, 0);
  QTest::mouseClick(&window, Qt::LeftButton, {}, inside);
  QTest::mouseClick(&window, Qt::RightButton, {}, inside);
  QTest::mousePress(&window, Qt::LeftButton, {}, inside);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, outside);
  QTest::mousePress(&window, Qt::LeftButton, {}, outside);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, inside);
  EXPECT_EQ(clicks, 1);
}

TEST(HotkeyEdit, PutsEveryTypedCharacterToTheFilterFirst) {
  HotkeyEdit edit;
  std::u32string asked;
  edit.SetKeyFilter([&asked](char32_t typed) {
    asked.push_back(typed);
    // Returning true lets the character in. Backspace arrives as U+0008, which is below 0x20, so
    // it is refused and the text keeps its last character.
    return typed != U'e' && typed >= 0x20;
  });
  edit.setText("4");
  edit.show();
  QTest::keyClicks(&edit, "qe");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "4q");  // e and Backspace rejected
  EXPECT_EQ(asked, std::u32string(U"qe\b"));

  // Delete types no character: it deletes without asking.
  QTest::keyClick(&edit, Qt::Key_Home);
  // The event carries U+007F as its text. The filter would accept that value, since it is not
  // below 0x20, so only the unchanged record in asked shows that it was not consulted.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
  QCoreApplication::sendEvent(&edit, &del);
  EXPECT_EQ(edit.text(), "q");
  EXPECT_EQ(asked, std::u32string(U"qe\b"));
}

TEST(DashPicture, TransparentPictureLeavesOutTheColourOfItsBottomLeftPixel) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(QColor(166, 202, 240));
  image.setPixel(1, 1, qRgb(0, 0, 128));
  DashPicture picture;
  picture.setTransparent(true);
  picture.setImage(image);
  // The key colour is read at (0, 3), the bottom left of the 4 by 4 image, but it is cleared
  // wherever it occurs, as (3, 0) shows. The one pixel of another colour stays opaque.
  EXPECT_EQ(qAlpha(picture.image().pixel(0, 3)), 0);
  EXPECT_EQ(qAlpha(picture.image().pixel(3, 0)), 0);
  EXPECT_EQ(picture.image().pixel(1, 1), qRgb(0, 0, 128));
  // Transparency is switched off after the image was set, so the picture must still have the
  // original pixels to bring the cleared colour back.
  picture.setTransparent(false);
  EXPECT_EQ(picture.image().pixel(0, 3), qRgb(166, 202, 240));
}

}  // namespace
}  // namespace tachlyn
