// The Qt view driven through the View port, read back from the widgets.
#include "dashboard/qt/qt_view.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <utility>

#include "dashboard/qt/colour.h"
#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_label.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/form1_window.h"
#include "dashboard/qt/qt_text.h"
#include "form1_expected.h"
#include "form1_showcase.h"

namespace tachlyn {
namespace {

// Counts the paints of the window that cover the box of one of its parts.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const DashPart& part) : part_(part) {
    // The filter sits on the strip, whose paint events are shared by its parts, so each event has
    // to be matched against the part's own box.
    part.strip()->installEventFilter(this);
  }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The type is tested first because the cast holds for paint events only. The region is used
    // and not its bounding rectangle, which would also cover parts lying between two changed
    // boxes. The part's geometry is read anew at each event, so a box that has moved or grown is
    // still matched.
    if (event->type() == QEvent::Paint &&
        static_cast<QPaintEvent*>(event)->region().intersects(part_.geometry())) {
      ++paints;
    }
    // False passes the event on to the strip; true would swallow it and nothing would be painted.
    return false;
  }

 private:
  // Held by reference, so the part must outlive the counter. In the tests the counter is a local
  // and the part belongs to the fixture's window.
  const DashPart& part_;
};

// GoogleTest builds a new fixture for each test, so captions, colours and timers set in one test
// do not carry over to the next.
class QtViewTest : public ::testing::Test {
 protected:
  template <typename Widget>
  Widget& Find(std::string_view name) {
    // Looks the widget up by its Qt object name among all descendants of the window, and by type,
    // so a widget of that name but another class is not found.
    auto* widget = window.findChild<Widget*>(QtText(name));
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  DashLabel& LabelWidget(Label id) { return Find<DashLabel>(Name(id)); }
  DashGauge& GaugeWidget(Gauge id) { return Find<DashGauge>(Name(id)); }

  // Declared before the view, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  Form1Window window;
  QtView view{window};
};

TEST_F(QtViewTest, AutoSizeLabelKeepsTheEdgeItIsAlignedTo) {
  struct Case {
    Label label;
    bool keeps_right_edge;
  };
  for (const Case& c : {Case{Label::lblStrecke, true}, Case{Label::lblFuel, false}}) {
    SCOPED_TRACE(std::string(Name(c.label)));
    DashLabel& label = LabelWidget(c.label);
    view.SetCaption(c.label, "XRT");
    const QRect before = label.geometry();
    view.SetCaption(c.label, "XRT on Blackwood GP Reversed");
    const QRect after = label.geometry();
    // The second caption has 28 characters against 3, so the box has to grow a good deal and a
    // shift of the wrong edge would show.
    EXPECT_GT(after.width(), 2 * before.width());
    EXPECT_EQ(after.top(), before.top());
    if (c.keeps_right_edge) {
      EXPECT_EQ(after.right(), before.right());
      // QRect::right() is left + width - 1, here 1264, so the edge itself is computed from left
      // and width.
      EXPECT_EQ(after.left() + after.width(), 1265);
    } else {
      EXPECT_EQ(after.left(), before.left());
    }
  }
  // A fixed label keeps its box.
  view.SetCaption(Label::lblDisplay2, "a text much longer than its box");
  EXPECT_EQ(LabelWidget(Label::lblDisplay2).geometry(), QRect(952, 55, 185, 18));
}

TEST_F(QtViewTest, GaugeClampsProgressAndFillsWholePercentOfItsInnerWidth) {
  for (const testing::form1::GaugeProgressCase& c : testing::form1::kGaugeProgressCases) {
    SCOPED_TRACE(std::string(Name(c.gauge)) + " set to " + std::to_string(c.set));
    view.SetProgress(c.gauge, c.set);
    EXPECT_EQ(GaugeWidget(c.gauge).progress(), c.progress);
    EXPECT_EQ(GaugeWidget(c.gauge).FilledWidth(), c.filled);
  }
  view.SetBackColor(Gauge::gFuel, colours::kRed);
  EXPECT_EQ(ToColour(GaugeWidget(Gauge::gFuel).backColor()), colours::kRed);
}

TEST_F(QtViewTest, TimerSetToWhatItHasKeepsRunning) {
  QTimer& timer = window.TimerOf(Timer::tmInsim);
  view.SetTimerEnabled(Timer::tmInsim, true);
  // Lets the countdown move on far enough to tell a running timer from a restarted one: about
  // 14880 ms are left afterwards, below the bound of 14900, while a restart would put it back near
  // 15000.
  QTest::qWait(120);
  // This relies on the timer having an interval of 15000 from the start. QTimer itself begins a
  // new countdown when the interval of a running timer is set or start() is called.
  view.SetTimerInterval(Timer::tmInsim, 15000);
  view.SetTimerEnabled(Timer::tmInsim, true);
  EXPECT_TRUE(timer.isActive());
  EXPECT_LE(timer.remainingTime(), 15000 - 100);  // not started afresh

  view.SetTimerInterval(Timer::tmInsim, 20000);
  EXPECT_EQ(view.TimerInterval(Timer::tmInsim), 20000);
  EXPECT_TRUE(view.TimerEnabled(Timer::tmInsim));
  view.SetTimerEnabled(Timer::tmInsim, false);
  EXPECT_FALSE(timer.isActive());
  EXPECT_FALSE(view.TimerEnabled(Timer::tmInsim));
}

TEST_F(QtViewTest, UnchangedValuesAreNotRepainted) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  PaintCounter caption(LabelWidget(Label::lblSpeedFG));
  PaintCounter gauge(GaugeWidget(Gauge::gGas));
  view.SetCaption(Label::lblSpeedFG, "123");
  view.SetProgress(Gauge::gGas, 40);
  // The first paints must be delivered before the counters go back to zero, or they would be
  // counted as repaints of unchanged values.
  QTest::qWait(50);
  caption.paints = gauge.paints = 0;

  view.SetCaption(Label::lblSpeedFG, "123");
  view.SetFontColor(Label::lblSpeedFG, colours::kNavy);
  view.SetProgress(Gauge::gGas, 40);
  view.SetVisible(Label::lblSpeedFG, true);
  // A repaint is only queued by a change and comes with the event loop; without this wait a count
  // of zero would prove nothing.
  QTest::qWait(50);
  EXPECT_EQ(caption.paints, 0);
  EXPECT_EQ(gauge.paints, 0);

  view.SetCaption(Label::lblSpeedFG, "124");
  view.SetProgress(Gauge::gGas, 41);
  QTest::qWait(50);
  // Real changes must be counted, which shows that the zeros above do not come from a deaf filter.
  // The exact number is left open, since paints may be merged or split.
  EXPECT_GT(caption.paints, 0);
  EXPECT_GT(gauge.paints, 0);
  EXPECT_EQ(LabelWidget(Label::lblSpeedFG).text(), "124");
}

// The window repaints only the boxes of the parts that changed, and of a number in a fixed box only
// the digits that changed, several changes of a frame in one paint: what reaches the screen after
// many such paints is what one paint of the whole window shows. Texts grow and shrink, digits
// change, move and go blank, lamps and the Mach display come and go, over several frames.
TEST_F(QtViewTest, RepaintsOfChangedPartsLeaveTheScreenAsAWholePaint) {
  view.PlaceWindow({0, 0, 1280, 105});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  testing::LightEverything(view);
  QTest::qWait(30);
  view.SetCaption(Label::lblStrecke, "FZ5 on Aston");
  view.SetCaption(Label::lblFuel, "8%");
  view.SetCaption(Label::lblDrehZahlFG, " 0.9");
  view.SetFontColor(Label::lblSpeedFG, colours::kNavy);
  view.SetProgress(Gauge::gGas, 3);
  view.SetVisible(Picture::imgBlLi, false);
  view.SetVisible(Label::lblFuelWarning2, false);
  // From 128 to 129 only the last digit changes, from 139 to " 39" the first goes blank, and from
  // "1" to "200" the text changes its length.
  const std::pair<const char*, const char*> readings[] = {{"128", "3"}, {"129", "3"}, {"139", "4"},
                                                          {" 39", "N"}, {"  9", "R"}, {"  0", "1"},
                                                          {"1", ""},    {"200", "6"}};
  for (const auto& [speed, gear] : readings) {
    // Gives the previous pair time to be painted, while the two captions set after it can share
    // one paint.
    QTest::qWait(20);
    view.SetCaption(Label::lblSpeedFG, speed);
    view.SetCaption(Label::lblGear, gear);
  }
  QTest::qWait(5);
  view.SetVisible(Label::lblSpeedFG, false);
  view.SetVisible(Picture::imgMach, true);
  view.SetVisible(Label::lblMachSpeed, true);
  view.SetCaption(Label::lblMachSpeed, "  1003");
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 1);
  QTest::qWait(60);

  // Reads the pixels built up on the screen by the partial paints, whereas grab() below renders
  // the whole window afresh into a pixmap.
  const QImage on_screen = window.screen()->grabWindow(window.winId()).toImage();
  const QImage whole = window.grab().toImage();
  ASSERT_EQ(on_screen.size(), whole.size());
  // Both are brought to one format without alpha, so that only the colours are compared.
  EXPECT_EQ(on_screen.convertToFormat(QImage::Format_RGB32),
            whole.convertToFormat(QImage::Format_RGB32));
}

TEST_F(QtViewTest, VisibilityIsTheComponentsOwnStateBeforeTheWindowShows) {
  ASSERT_FALSE(window.isVisible());
  EXPECT_FALSE(view.IsVisible(Picture::imgTC));
  // QWidget::isVisible() is false for every child of a window not yet shown, so the view has to
  // answer from the part's own state.
  EXPECT_TRUE(view.IsVisible(Label::lblSpeedFG));
  EXPECT_FALSE(view.IsVisible(Gauge::gTurbo));
  view.SetVisible(Picture::imgTC, true);
  view.SetVisible(Label::lblSpeedFG, false);
  view.SetVisible(Gauge::gTurbo, true);
  EXPECT_TRUE(view.IsVisible(Picture::imgTC));
  EXPECT_FALSE(view.IsVisible(Label::lblSpeedFG));
  EXPECT_TRUE(view.IsVisible(Gauge::gTurbo));
}

TEST_F(QtViewTest, LabelsTakeUtf8CaptionsAndFontColours) {
  view.SetCaption(Label::lblWind, "Bew\xC3\xB6lkt, starker Wind");
  // The bytes C3 B6 are one character in UTF-8; read as Latin-1 they would become two.
  EXPECT_EQ(LabelWidget(Label::lblWind).text(), QString::fromUtf8("Bewölkt, starker Wind"));
  view.SetFontColor(Label::lblGear, colours::kRed);
  EXPECT_EQ(LabelWidget(Label::lblGear).textColor(), QColor(255, 0, 0));
}

TEST_F(QtViewTest, PicturesComeFromTheImageLists) {
  view.SetPicture(Picture::imgFuel, ImageList::ImageList1, 0);
  const QImage fuel = Find<DashPicture>("imgFuel").image();
  EXPECT_EQ(fuel.size(), QSize(16, 16));
  EXPECT_EQ(qAlpha(fuel.pixel(0, 15)), 0);  // the sky-blue ground is left out

  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 0);
  const QImage on = Find<DashPicture>("imgDS").image();
  view.SetPicture(Picture::imgDS, ImageList::ImageList2, 1);
  // Each image is kept by value, so the first stays as it was when the picture changes.
  const QImage off = Find<DashPicture>("imgDS").image();
  EXPECT_EQ(on.size(), QSize(47, 45));
  EXPECT_EQ(off.size(), QSize(47, 45));
  EXPECT_NE(on, off);
}

TEST_F(QtViewTest, MenuGridAndEditBox) {
  view.SetMenuCaption(MenuItem::Quit1, "Tachlyn und LFS beenden");
  view.SetMenuChecked(MenuItem::linear1, true);
  EXPECT_EQ(window.Action(MenuItem::Quit1).text(), "Tachlyn und LFS beenden");
  EXPECT_TRUE(window.Action(MenuItem::linear1).isChecked());

  auto& grid = Find<QTableWidget>("StringGrid1");
  view.SetCell(1, 0, "Name");
  view.SetCell(5, 3, "+1.25");
  view.SetColumnWidth(0, 16);
  view.SetSelectedRow(3);
  EXPECT_EQ(grid.item(0, 1)->text(), "Name");
  // SetCell takes column before row, QTableWidget::item() row before column: cell (5, 3) is item
  // (3, 5).
  EXPECT_EQ(grid.item(3, 5)->text(), "+1.25");
  EXPECT_EQ(grid.columnWidth(0), 16);
  EXPECT_EQ(grid.currentRow(), 3);

  view.SetEditText("q");
  view.SetEditCaret(1);
  EXPECT_EQ(view.EditText(), "q");
  EXPECT_EQ(view.EditCaret(), 1);
}

// A name in characters the grid's face lacks (Japanese in Arial) is drawn from the system's
// fallback faces: the same two characters in the other order look different, as two boxes of
// missing glyphs would not.
TEST_F(QtViewTest, TheGridDrawsCharactersItsFaceLacksFromFallbackFaces) {
  auto& grid = Find<QTableWidget>("StringGrid1");
  const auto cell = [&](std::string_view text) {
    view.SetCell(1, 1, text);
    // visualItemRect() is in the viewport's coordinates, so the viewport is grabbed and not the
    // grid with its frame.
    return grid.viewport()->grab(grid.visualItemRect(grid.item(1, 1))).toImage();
  };
  const QImage one = cell("\xE5\xB1\xB1\xE7\x94\xB0");    // 山田
  const QImage other = cell("\xE7\x94\xB0\xE5\xB1\xB1");  // 田山
  EXPECT_NE(one, other);
}

TEST_F(QtViewTest, PlaceWindowMakesItBorderless) {
  view.PlaceWindow({0, 919, 1280, 105});
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  // The place is read back without the window having been shown. Its lower edge is 919 + 105 =
  // 1024.
  EXPECT_EQ(view.WindowPlace(), (WindowRect{0, 919, 1280, 105}));
}

}  // namespace
}  // namespace tachlyn
