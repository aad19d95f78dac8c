#include "sim/standin_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <array>
#include <cstdio>

#include "link/insim_packets.h"
#include "link/simulator.h"
#include "race/driver_table.h"
#include "sim/drive_script.h"
#include "sim/race_script.h"

namespace tachlyn::standin {
namespace {

constexpr int kMargin = 12;
constexpr int kKeyLogLines = 6;
constexpr int kRepaintMs = 100;
const QColor kBackground(24, 27, 33);
const QColor kPanel(36, 41, 50);
const QColor kText(225, 228, 234);
const QColor kDim(140, 148, 160);
const QColor kLampOff(58, 64, 76);
const QColor kAccent(255, 196, 0);

struct Lamp {
  std::uint16_t flag;
  const char* name;
  QColor colour;
};
constexpr std::array<Lamp, 8> kLamps = {{
    {sim::flags::kShiftLight, "SHIFT", QColor(230, 40, 40)},
    {sim::flags::kRedLine, "RED LINE", QColor(230, 40, 40)},
    {sim::flags::kHeadlights, "LIGHTS", QColor(80, 170, 255)},
    {sim::flags::kIndicatorLeft, "< LEFT", QColor(60, 200, 90)},
    {sim::flags::kIndicatorRight, "RIGHT >", QColor(60, 200, 90)},
    {sim::flags::kHandbrake, "HANDBRAKE", QColor(230, 120, 30)},
    {sim::flags::kPitLimiter, "PIT", QColor(230, 200, 40)},
    {sim::flags::kTractionControl, "TC", QColor(230, 200, 40)},
}};

// A driver's name as the dashboard shows it, without its colour codes.
QString ShownName(const Driver& driver) {
  const std::string_view name = NameText(StripColourCodes(NameOf(driver.player_name)));
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString LapTime(std::uint32_t hundredths) {
  return QString::asprintf("%u:%02u.%02u", hundredths / 6000, hundredths / 100 % 60,
                           hundredths % 100);
}

// The boost in the unit the record's flag asks for.
QString TurboText(const GaugeFrame& frame) {
  if ((frame.flags & sim::flags::kBar) != 0) return QString::asprintf("%.2f bar", frame.turbo);
  return QString::asprintf("%.1f psi", frame.turbo * 14.5038);
}

QFont Font(int pixels, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void Panel(QPainter& painter, QRect area, const QString& title) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPanel);
  painter.drawRoundedRect(area, 6, 6);
  painter.setPen(kDim);
  painter.setFont(Font(11, true));
  painter.drawText(area.adjusted(10, 6, -10, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void Bar(QPainter& painter, QRect area, const QString& name, double share, QColor colour) {
  painter.setPen(kDim);
  painter.setFont(Font(12));
  painter.drawText(area.left(), area.top(), 70, area.height(), Qt::AlignVCenter, name);
  const QRect track(area.left() + 72, area.top() + 4, area.width() - 72, area.height() - 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kLampOff);
  painter.drawRect(track);
  painter.setBrush(colour);
  painter.drawRect(track.adjusted(0, 0, static_cast<int>(-(1 - share) * track.width()), 0));
}

}  // namespace

StandinWindow::StandinWindow(StandinLink& link, QWidget* parent) : QWidget(parent), link_(link) {
  setWindowTitle(QString::fromLatin1(sim::kWindowCaption.data(),
                                     static_cast<qsizetype>(sim::kWindowCaption.size())));
  resize(960, 540);
  setFocusPolicy(Qt::StrongFocus);
  connect(&repaint_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  repaint_timer_.start(kRepaintMs);
}

void StandinWindow::NoteKey(QKeyEvent* event, const char* what) {
  const QString name = event->text().isEmpty() || !event->text().at(0).isPrint()
                           ? QString::asprintf("0x%02X", static_cast<unsigned>(event->key()))
                           : event->text().toUpper();
  key_log_.prepend(QStringLiteral("%1 %2").arg(name, QLatin1String(what)));
  while (key_log_.size() > kKeyLogLines)
    key_log_.removeLast();
  std::printf("key %s %s\n", what, qPrintable(name));
  std::fflush(stdout);
  update();
}

void StandinWindow::keyPressEvent(QKeyEvent* event) {
  ++key_presses_;
  const int light_key = QChar::fromLatin1(link_.options().light_key).toUpper().unicode();
  if (event->key() == light_key && !event->isAutoRepeat()) link_.SwitchHeadlights();
  NoteKey(event, "down");
}

void StandinWindow::keyReleaseEvent(QKeyEvent* event) { NoteKey(event, "up"); }

void StandinWindow::closeEvent(QCloseEvent* event) {
  ++close_requests_;
  std::printf("close request\n");
  std::fflush(stdout);
  event->accept();  // the simulator closes at once
}

void StandinWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), kBackground);

  const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  painter.setPen(kAccent);
  painter.setFont(Font(20, true));
  painter.drawText(inner.left(), inner.top(), inner.width(), 28, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("LIVE FOR SPEED  \u00b7  simulator stand-in"));
  painter.setPen(kDim);
  painter.setFont(Font(13));
  const std::uint32_t ms = link_.SessionMs();
  painter.drawText(
      inner.left(), inner.top(), inner.width(), 28, Qt::AlignRight | Qt::AlignVCenter,
      QString::asprintf("%s protocol   scenario %s   session %u:%02u",
                        link_.options().protocol == Protocol::Today ? "today's" : "old",
                        ScenarioName(link_.options().scenario).data(), ms / 60000, ms / 1000 % 60));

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
  const int lower_height = body_height - race_height - kMargin;
  const int quarter = (half - kMargin) / 2;
  DrawTraffic(painter, QRect(right, lower_top, quarter, lower_height));
  DrawReceived(painter,
               QRect(right + quarter + kMargin, lower_top, half - quarter - kMargin, lower_height));
}

void StandinWindow::DrawStatus(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("CONNECTION"));
  const Options& options = link_.options();
  const InsimSession& insim = link_.insim();
  const QString opening =
      options.protocol == Protocol::Today ? QStringLiteral("IS_ISI") : QStringLiteral("ISI");
  QString insim_line;
  if (!options.insim_port) {
    insim_line = QStringLiteral("InSim: no port opened (start with /Insim=PORT)");
  } else if (!link_.InsimError().isEmpty()) {
    insim_line = QStringLiteral("InSim: port %1 not available: %2")
                     .arg(*options.insim_port)
                     .arg(link_.InsimError());
  } else if (insim.Connected()) {
    insim_line = QStringLiteral(
                     "InSim: 127.0.0.1:%1 connected, replies to port %2   NLI %3 ms   "
                     "SSG %4   last request %5")
                     .arg(*options.insim_port)
                     .arg(insim.ReplyPort())
                     .arg(insim.NodeLapInterval())
                     .arg(insim.GaugeRequest())
                     .arg(QString::fromStdString(insim.LastRequest()));
  } else {
    insim_line = QStringLiteral("InSim: listening on 127.0.0.1:%1, waiting for %2   last %3")
                     .arg(*options.insim_port)
                     .arg(opening, QString::fromStdString(insim.LastRequest()));
  }
  const QString gauge_line =
      Drives(options.scenario) && options.rate > 0
          ? QStringLiteral("Gauges: %1 records a second to 127.0.0.1:%2, %3 sent")
                .arg(options.rate)
                .arg(options.gauge_port)
                .arg(link_.RecordsSent())
          : QStringLiteral("Gauges: none sent");
  painter.setPen(kText);
  painter.setFont(Font(13));
  painter.drawText(area.adjusted(10, 22, -10, 0), Qt::AlignLeft | Qt::AlignTop,
                   insim_line + QLatin1Char('\n') + gauge_line);
}

void StandinWindow::DrawCar(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("CAR"));
  const auto& frame = link_.LastFrame();
  if (!frame) {
    painter.setPen(kDim);
    painter.setFont(Font(14));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("no gauge records"));
    return;
  }
  const QRect inner = area.adjusted(12, 26, -12, -10);
  const bool kmh = (frame->flags & sim::flags::kKmh) != 0;
  const double speed = frame->speed * (kmh ? 3.6 : 2.2369363);
  const bool mach = frame->speed > 272;
  const QString gear = frame->gear == 0   ? QStringLiteral("R")
                       : frame->gear == 1 ? QStringLiteral("N")
                                          : QString::number(frame->gear - 1);

  painter.setPen(kText);
  painter.setFont(Font(22, true));
  painter.drawText(inner.left(), inner.top(), inner.width(), 30, Qt::AlignLeft,
                   QString::fromStdString(frame->car));
  painter.setPen(kDim);
  painter.setFont(Font(13));
  const std::string_view phase = DrivePhaseAt(link_.ScriptMs());
  painter.drawText(inner.left(), inner.top(), inner.width(), 30, Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(phase.data(), static_cast<qsizetype>(phase.size())));
  painter.setFont(Font(44, true));
  painter.setPen(mach ? kAccent : kText);
  painter.drawText(inner.left(), inner.top() + 30, inner.width() * 2 / 3, 56, Qt::AlignLeft,
                   QString::asprintf("%.0f %s", speed, kmh ? "km/h" : "mph"));
  painter.setPen((frame->flags & sim::flags::kShiftLight) != 0 ? QColor(230, 40, 40) : kText);
  painter.drawText(inner.left(), inner.top() + 30, inner.width(), 56, Qt::AlignRight,
                   QStringLiteral("gear ") + gear);
  painter.setPen(kDim);
  painter.setFont(Font(13));
  painter.drawText(
      inner.left(), inner.top() + 86, inner.width(), 20, Qt::AlignLeft,
      QString::asprintf("%.1f m/s%s   %.0f rpm   turbo %s%s%s", frame->speed, mach ? " (Mach)" : "",
                        frame->rpm, qPrintable(TurboText(*frame)),
                        frame->shift_key ? "   Shift held" : "",
                        frame->ctrl_key ? "   Ctrl held" : ""));

  int y = inner.top() + 112;
  constexpr int kBarHeight = 20;
  Bar(painter, {inner.left(), y, inner.width(), kBarHeight}, QStringLiteral("Throttle"),
      frame->throttle, QColor(60, 200, 90));
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Brake"),
      frame->brake, QColor(230, 60, 50));
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Clutch"),
      frame->clutch, QColor(80, 150, 255));
  Bar(painter, {inner.left(), y += kBarHeight, inner.width(), kBarHeight}, QStringLiteral("Fuel"),
      frame->fuel, kAccent);

  y += kBarHeight + 12;
  constexpr int kLampsPerRow = 4;
  const int lamp_width = (inner.width() - (kLampsPerRow - 1) * 6) / kLampsPerRow;
  painter.setFont(Font(12, true));
  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    const int column = static_cast<int>(i) % kLampsPerRow;
    const int row = static_cast<int>(i) / kLampsPerRow;
    const QRect lamp(inner.left() + column * (lamp_width + 6), y + row * 30, lamp_width, 24);
    const bool on = (frame->flags & kLamps[i].flag) != 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? kLamps[i].colour : kLampOff);
    painter.drawRoundedRect(lamp, 4, 4);
    painter.setPen(on ? QColor(Qt::black) : kDim);
    painter.drawText(lamp, Qt::AlignCenter, QString::fromLatin1(kLamps[i].name));
  }

  y += 2 * 30 + 8;
  painter.setPen(kText);
  painter.setFont(Font(15));
  painter.drawText(inner.left(), y, inner.width(), 22, Qt::AlignLeft,
                   QStringLiteral("Display1  \"%1\"").arg(QString::fromStdString(frame->display1)));
  painter.drawText(inner.left(), y + 24, inner.width(), 22, Qt::AlignLeft,
                   QStringLiteral("Display2  \"%1\"").arg(QString::fromStdString(frame->display2)));
}

void StandinWindow::DrawRace(QPainter& painter, QRect area) const {
  const std::uint32_t ms = link_.ScriptMs();
  if (!Races(link_.options().scenario)) {
    Panel(painter, area, QStringLiteral("RACE"));
    painter.setPen(kDim);
    painter.setFont(Font(14));
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("no race in this scenario"));
    return;
  }
  const SessionState state = RaceStateAt(ms);
  const bool qualifying = state.mode == RaceMode::Qualifying;
  Panel(painter, area,
        QStringLiteral("RACE  \u00b7  %1  \u00b7  %2")
            .arg(QString::fromLatin1(kTrack.data(), static_cast<qsizetype>(kTrack.size())),
                 qualifying ? QStringLiteral("QUALIFYING") : QStringLiteral("RACE, 3 LAPS")));
  const QRect inner = area.adjusted(12, 28, -12, -8);
  const int line = 20;
  painter.setFont(Font(13));
  painter.setPen(kDim);
  painter.drawText(inner.left(), inner.top(), inner.width(), line, Qt::AlignLeft,
                   QStringLiteral("Pos  Driver"));
  painter.drawText(inner.left(), inner.top(), inner.width() / 2 + 40, line, Qt::AlignRight,
                   QStringLiteral("Lap"));
  painter.drawText(inner.left(), inner.top(), inner.width(), line, Qt::AlignRight,
                   qualifying ? QStringLiteral("Best lap") : QStringLiteral("Result"));

  const auto nodes = NodesAt(ms);
  const auto results = ResultsAt(ms);
  const auto order = RunningOrderAt(ms);
  for (std::size_t place = 0; place < order.size(); ++place) {
    const std::uint8_t index = order[place];
    const int y = inner.top() + line * static_cast<int>(place + 1);
    painter.setPen(index == state.viewed_player ? kAccent : kText);
    painter.drawText(inner.left(), y, inner.width(), line, Qt::AlignLeft,
                     QStringLiteral("%1.   %2").arg(place + 1).arg(ShownName(kDrivers[index])));
    painter.drawText(inner.left(), y, inner.width() / 2 + 40, line, Qt::AlignRight,
                     QString::number(nodes[index].lap));
    for (std::size_t row = 0; row < results.size(); ++row) {
      if (results[row].player_index != index) continue;
      painter.drawText(inner.left(), y, inner.width(), line, Qt::AlignRight,
                       QStringLiteral("P%1  %2").arg(row + 1).arg(LapTime(results[row].time)));
    }
  }
}

void StandinWindow::DrawTraffic(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("INSIM TRAFFIC"));
  painter.setPen(link_.Traffic().isEmpty() ? kDim : kText);
  painter.setFont(Font(12));
  painter.drawText(area.adjusted(12, 26, -8, -8), Qt::AlignLeft | Qt::AlignTop,
                   link_.Traffic().isEmpty() ? QStringLiteral("none yet")
                                             : link_.Traffic().join(QLatin1Char('\n')));
}

void StandinWindow::DrawReceived(QPainter& painter, QRect area) const {
  Panel(painter, area, QStringLiteral("FROM THE DASHBOARD"));
  const QRect inner = area.adjusted(12, 26, -8, -8);
  painter.setPen(kText);
  painter.setFont(Font(12));
  painter.drawText(
      inner, Qt::AlignLeft | Qt::AlignTop,
      QStringLiteral("%1\nClose requests %2\nKeys %3 (light key \"%4\")\nHeadlights %5")
          .arg(QString::fromStdString(link_.insim().Upkeep()))
          .arg(close_requests_)
          .arg(key_presses_)
          .arg(QChar::fromLatin1(link_.options().light_key))
          .arg(link_.LightsAlwaysOn() ? QStringLiteral("always on (key)")
                                      : QStringLiteral("as scripted")));
  painter.setPen(key_log_.isEmpty() ? kDim : kText);
  painter.drawText(
      inner.adjusted(0, 76, 0, 0), Qt::AlignLeft | Qt::AlignTop,
      key_log_.isEmpty() ? QStringLiteral("no keys yet") : key_log_.join(QLatin1Char('\n')));
}

}  // namespace tachlyn::standin
