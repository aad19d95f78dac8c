#include "sim/standin_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "desktop/simulator_window.h"
#include "link/simulator.h"
#include "sim/drive_script.h"
#include "sim/standin_palette.h"
#include "sim/standin_texts.h"

namespace tachlyn::standin {
namespace {

constexpr int kMargin = 12;
constexpr int kRepaintMs = 100;

// fromRgb ignores the alpha byte, so a plain 0xRRGGBB comes out opaque.
QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

// The stand-in's texts are UTF-8, as the dashboard's: the drivers' names are shown as the
// dashboard shows them.
QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sized in pixels, not points, because the layout is in fixed pixels and text must not outgrow its
// rows on a screen of another density.
QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Leaves its own pen, brush and title font set on the painter, so each caller picks its pen and
// font again before drawing the contents.
void Panel(QPainter& painter, QRect area, const QString& title) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colour(palette::kPanel));
  painter.drawRoundedRect(area, 6, 6);
  painter.setPen(Colour(palette::kDim));
  painter.setFont(Font(11, true));
  painter.drawText(area.adjusted(10, 6, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void Bar(QPainter& painter, QRect area, const QString& name, double share, QColor colour) {
  painter.setPen(Colour(palette::kDim));
  painter.setFont(Font(12));
  painter.drawText(area.left(), area.top(), 70, area.height(), Qt::AlignVCenter, name);
  const QRect track(area.left() + 72, area.top() + 4, area.width() - 72, area.height() - 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Colour(palette::kLampOff));
  painter.drawRect(track);
  painter.setBrush(colour);
  // Draws the filled part over the track by pulling in its right edge. `share` is expected in 0 to
  // 1: on a track 366 pixels wide, 0.5 moves the edge by -183 and leaves 183 filled, and 1 moves
  // it by 0.
  painter.drawRect(track.adjusted(0, 0, static_cast<int>(-(1 - share) * track.width()), 0));
}

}  // namespace

// Keeps references to the link and to the core inside it, so the link must outlive the window.
StandinWindow::StandinWindow(StandinLink& link, QWidget* parent)
    : QWidget(parent), link_(link), core_(link.core()) {
  setWindowTitle(Utf8(sim::kWindowCaption));
  resize(960, 540);
  setFocusPolicy(Qt::StrongFocus);
  // update() only schedules a paint, and Qt merges requests that come close together, so the calls
  // from the key handlers cost little. qOverload<> picks the version without arguments.
  connect(&repaint_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  repaint_timer_.start(kRepaintMs);
}

std::string StandinWindow::KeyName(const QKeyEvent& event) {
  // Keys such as Shift have no text and Enter types a control character, so both get their code:
  // Enter shows as "0x1000004".
  const QString name = event.text().isEmpty() || !event.text().at(0).isPrint()
                           ? QString::asprintf("0x%02X", static_cast<unsigned>(event.key()))
                           : event.text().toUpper();
  return name.toStdString();
}

void StandinWindow::keyPressEvent(QKeyEvent* event) {
  // Qt's key codes for letters are those of the capitals, so a light key of 'h' is compared as 'H'
  // (0x48) and matches with or without Shift.
  const int light_key = QChar::fromLatin1(core_.options().light_key).toUpper().unicode();
  core_.KeyDown(KeyName(*event), event->key() == light_key, event->isAutoRepeat());
  update();
}

void StandinWindow::keyReleaseEvent(QKeyEvent* event) {
  core_.KeyUp(KeyName(*event));
  update();
}

void StandinWindow::closeEvent(QCloseEvent* event) {
  core_.CloseRequested();
  event->accept();  // the simulator closes at once
}

void StandinWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Colour(palette::kBackground));

  const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  painter.setPen(Colour(palette::kAccent));
  painter.setFont(Font(20, true));
  painter.drawText(inner.left(), inner.top(), inner.width(), 28, Qt::AlignLeft | Qt::AlignVCenter,
                   Utf8(kTitle));
  painter.setPen(Colour(palette::kDim));
  painter.setFont(Font(13));
  painter.drawText(inner.left(), inner.top(), inner.width(), 28, Qt::AlignRight | Qt::AlignVCenter,
                   Utf8(SessionText(core_.options(), link_.SessionMs())));

  // Each panel's place follows from the one above or left of it. At the opening size of 960 x 540,
  // `inner` is 936 wide from x = 12, the status panel starts at y = 48 and the body at 122, 405
  // high. The halves are 462 wide at x = 12 and 486, and the right one holds the race (196 high)
  // above traffic and received (197 high, 225 wide each).
  const int top = inner.top() + 36;
  const int status_height = 62;
  DrawStatus(painter, QRect(inner.left(), top, inner.width(), status_height));
  const int body_top = top + status_height + kMargin;
  const int half = (inner.width() - kMargin) / 2;
  const int body_height = inner.bottom() - body_top;
  DrawCar(painter, QRect(inner.left(), body_top, half, body_height));
  const int right = inner.left() + half + kMargin;
  const int race_height = (body_height - kMargin) / 2;
  DrawRace(painter, QRect(right, body_top, half, race_height));
  const int lower_top = body_top + race_height + kMargin;
  // Taken as what is left rather than as a second half, so the pixel lost in the division above
  // goes to the lower panels.
  const int lower_height = body_height - race_height - kMargin;
  const int quarter = (half - kMargin) / 2;
  DrawTraffic(painter, QRect(right, lower_top, quarter, lower_height));
  DrawReceived(painter,
               QRect(right + quarter + kMargin, lower_top, half - quarter - kMargin, lower_height));
}

void StandinWindow::DrawStatus(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("CONNECTION"));
  painter.setPen(Colour(palette::kText));
  painter.setFont(Font(13));
  // Two lines, which have to fit in the 40 pixels that the panel's height of 62 leaves below its
  // title.
  painter.drawText(area.adjusted(10, 22, -10, 0), Qt::AlignLeft | Qt::AlignTop,
                   Utf8(InsimStatus(core_, link_.InsimPort()) + '\n' + GaugeStatus(core_)));
}

void StandinWindow::DrawCar(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("CAR"));
  const auto& frame = core_.LastFrame();
  // There is no frame to draw from here, so the panel says so and everything below may use `frame`
  // freely.
  if (!frame) {
    painter.setPen(Colour(palette::kDim));
    painter.setFont(Font(14));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("no gauge records"));
    return;
  }
  const QRect inner = area.adjusted(12, 26, -12, -10);
  painter.setPen(Colour(palette::kText));
  painter.setFont(Font(22, true));
  painter.drawText(inner.left(), inner.top(), inner.width(), 30, Qt::AlignLeft,
                   QString::fromStdString(frame->car));
  painter.setPen(Colour(palette::kDim));
  painter.setFont(Font(13));
  // The phase is taken from the clock at this paint, while the figures below are those of the
  // core's last frame.
  painter.drawText(inner.left(), inner.top(), inner.width(), 30, Qt::AlignRight | Qt::AlignVCenter,
                   Utf8(DrivePhaseAt(core_.ScriptMs(link_.SessionMs()))));
  painter.setFont(Font(44, true));
  painter.setPen(AboveMach(*frame) ? Colour(palette::kAccent) : Colour(palette::kText));
  // Speed and gear share one band of 56 pixels: the speed keeps to the left two thirds and the
  // gear is aligned to the right edge.
  painter.drawText(inner.left(), inner.top() + 30, inner.width() * 2 / 3, 56, Qt::AlignLeft,
                   Utf8(SpeedText(*frame)));
  painter.setPen((frame->flags & sim::flags::kShiftLight) != 0 ? Colour(palette::kShiftGear)
                                                               : Colour(palette::kText));
  painter.drawText(inner.left(), inner.top() + 30, inner.width(), 56, Qt::AlignRight,
                   Utf8(GearText(*frame)));
  painter.setPen(Colour(palette::kDim));
  painter.setFont(Font(13));
  painter.drawText(inner.left(), inner.top() + 86, inner.width(), 20, Qt::AlignLeft,
                   Utf8(FiguresText(*frame)));

  // From here `y` walks down the panel, so a change in height moves all that follows it.
  int y = inner.top() + 112;
  constexpr int kBarHeight = 20;
  Bar(painter, {inner.left(), y, inner.width(), kBarHeight}, QStringLiteral("Throttle"),
      frame->throttle, Colour(palette::kThrottle));
  // `y` is advanced inside the braces, whose values are evaluated left to right. After the fourth
  // bar it is the top of that bar, not its bottom, hence the extra kBarHeight before the lamps.
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Brake"),
      frame->brake, Colour(palette::kBrake));
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Clutch"),
      frame->clutch, Colour(palette::kClutch));
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Fuel"),
      frame->fuel, Colour(palette::kAccent));

  y += kBarHeight + 12;
  constexpr int kLampsPerRow = 4;
  const int lamp_width = (inner.width() - (kLampsPerRow - 1) * 6) / kLampsPerRow;
  painter.setFont(Font(12, true));
  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    // Lamps fill row by row: number 5 lands in column 1 of row 1.
    const int column = static_cast<int>(i) % kLampsPerRow;
    const int row = static_cast<int>(i) / kLampsPerRow;
    const QRect lamp(inner.left() + column * (lamp_width + 6), y + row * 30, lamp_width, 24);
    const bool on = (frame->flags & kLamps[i].flag) != 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? Colour(kLamps[i].rgb) : Colour(palette::kLampOff));
    painter.drawRoundedRect(lamp, 4, 4);
    painter.setPen(on ? Colour(palette::kLampText) : Colour(palette::kDim));
    painter.drawText(lamp, Qt::AlignCenter, Utf8(kLamps[i].name));
  }

  // Skips two rows of lamps, which is what eight lamps at four per row take; a ninth would start a
  // third row under the Display1 text.
  y += 2 * 30 + 8;
  painter.setPen(Colour(palette::kText));
  painter.setFont(Font(15));
  painter.drawText(inner.left(), y, inner.width(), 22, Qt::AlignLeft,
                   Utf8(DisplayText("Display1", frame->display1)));
  painter.drawText(inner.left(), y + 24, inner.width(), 22, Qt::AlignLeft,
                   Utf8(DisplayText("Display2", frame->display2)));
}

void StandinWindow::DrawRace(QPainter& painter, QRect area) const {
  if (!Races(core_.options().scenario)) {
    Panel(painter, area, QStringLiteral("RACE"));
    painter.setPen(Colour(palette::kDim));
    painter.setFont(Font(14));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("no race in this scenario"));
    return;
  }
  const RacePanel race = RacePanelAt(core_.ScriptMs(link_.SessionMs()), core_.options().players);
  Panel(painter, area, Utf8(race.title));
  const QRect inner = area.adjusted(12, 28, -12, -8);
  const int line = 20;
  painter.setFont(Font(13));
  painter.setPen(Colour(palette::kDim));
  painter.drawText(inner.left(), inner.top(), inner.width(), line, Qt::AlignLeft,
                   QStringLiteral("Pos  Driver"));
  // The three columns are drawn over the same line from the same left edge; only the alignment and
  // this narrower width set them apart. With 438 pixels inside, the lap ends at 259.
  painter.drawText(inner.left(), inner.top(), inner.width() / 2 + 40, line, Qt::AlignRight,
                   QStringLiteral("Lap"));
  painter.drawText(inner.left(), inner.top(), inner.width(), line, Qt::AlignRight,
                   Utf8(race.result_heading));
  int y = inner.top();
  // Moves down before drawing, as the headings hold the first line. Headings and five rows take
  // 120 pixels.
  for (const RaceRow& row : race.rows) {
    y += line;
    painter.setPen(row.viewed ? Colour(palette::kAccent) : Colour(palette::kText));
    painter.drawText(inner.left(), y, inner.width(), line, Qt::AlignLeft, Utf8(row.driver));
    painter.drawText(inner.left(), y, inner.width() / 2 + 40, line, Qt::AlignRight, Utf8(row.lap));
    painter.drawText(inner.left(), y, inner.width(), line, Qt::AlignRight, Utf8(row.result));
  }
}

void StandinWindow::DrawTraffic(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("INSIM TRAFFIC"));
  const auto& traffic = core_.Traffic();
  painter.setPen(traffic.empty() ? Colour(palette::kDim) : Colour(palette::kText));
  painter.setFont(Font(12));
  painter.drawText(area.adjusted(12, 26, -8, -8), Qt::AlignLeft | Qt::AlignTop,
                   traffic.empty() ? QStringLiteral("none yet") : Utf8(Joined(traffic)));
}

void StandinWindow::DrawReceived(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("FROM THE DASHBOARD"));
  const QRect inner = area.adjusted(12, 26, -8, -8);
  painter.setPen(Colour(palette::kText));
  painter.setFont(Font(12));
  painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, Utf8(ReceivedText(core_)));
  const auto& keys = core_.Keys();
  painter.setPen(keys.empty() ? Colour(palette::kDim) : Colour(palette::kText));
  // Starts 76 pixels down, below the lines of ReceivedText; a further line there would need a
  // larger offset here.
  painter.drawText(inner.adjusted(0, 76, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   keys.empty() ? QStringLiteral("no keys yet") : Utf8(Joined(keys)));
}

}  // namespace tachlyn::standin
