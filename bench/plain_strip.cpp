// The dashboard strip as a first version would be written, the yardstick of the live measurement
// (scripts/measure-live.sh): the components of the window Form1 at their places, in their fonts
// and colours, as plain Qt widgets (QLabel texts and pictures, QProgressBar gauges), with every
// value set on every gauge record, changed or not, and each widget repainting itself.
//   tachlyn_plain_strip PORT
#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QUdpSocket>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "dashboard/qt/colour.h"
#include "dashboard/qt/dash_gauge.h"
#include "dashboard/qt/dash_label.h"
#include "dashboard/qt/dash_picture.h"
#include "dashboard/qt/form1_window.h"
#include "link/outgauge_record.h"

namespace tachlyn {
namespace {

// Room for the longest text of a label that fits its box to its text in the program.
constexpr int kAutoSizeWidth = 160;

// Builds its widgets once from the design and afterwards changes them only through their object
// names. The constructor fills widgets_, and Show() finds each label, gauge and picture there, so
// a name used in Show() must exist in Form1Window with the same kind of component. Nothing of the
// design is referenced after construction.
class PlainStrip : public QWidget {
 public:
  // Copies the components of `design` (never shown) as plain widgets.
  explicit PlainStrip(const Form1Window& design) {
    setGeometry(0, 0, 1280, 105);
    setWindowFlag(Qt::FramelessWindowHint);
    setPalette(design.palette());
    setAutoFillBackground(true);
    // Siblings are stacked in the order of their creation, so following the design's child order
    // keeps overlapping components in the same order. Children of other kinds are left out.
    for (QObject* child : design.children()) {
      if (const auto* label = qobject_cast<const DashLabel*>(child)) {
        Copy(*label);
      } else if (const auto* picture = qobject_cast<const DashPicture*>(child)) {
        auto* copy = Add<QLabel>(*picture);
        copy->setPixmap(QPixmap::fromImage(picture->image()));
        // A QLabel centres its content vertically by default; the picture has to start at the top
        // left corner of its box.
        copy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      } else if (const auto* gauge = qobject_cast<const DashGauge*>(child)) {
        auto* copy = Add<QProgressBar>(*gauge);
        // QProgressBar ignores a value outside its range, so the design's limits decide which
        // values Bar() can show.
        copy->setRange(gauge->minValue(), gauge->maxValue());
        copy->setTextVisible(false);
      }
    }
  }

  void Show(const OutGaugeRecord& record) {
    Text("lblStrecke", QString::fromLatin1(record.CarName()) + " on Blackwood GP");
    const std::array<std::pair<const char*, float>, 3> pedals = {
        {{"Gas", record.Throttle()}, {"Bremse", record.Brake()}, {"Kupplung", record.Clutch()}}};
    // One suffix names both components of a pedal: "Gas" leads to lblGas and gGas. The text is
    // rounded but the gauge value is cut off, so 0.999 reads 100 beside a gauge at 99.
    for (const auto& [name, value] : pedals) {
      Text(QStringLiteral("lbl%1").arg(name), QString::asprintf("%3.0f", value * 100));
      Bar(QStringLiteral("g%1").arg(name), static_cast<int>(value * 100));
    }
    const bool kmh = record.Has(0x4000);
    // The factors turn metres per second into km/h or miles per hour: a speed of 50 reads 180 or
    // 112.
    const double factor = kmh ? 3.6 : 2.2369362920544025;
    Text("lblKModerMeilen", kmh ? "km/h" : "m/h");
    Text("lblSpeedFG", QString::asprintf("%3.0f", record.Speed() * factor));
    Text("lblDrehZahlFG", QString::asprintf("%4.1f", record.Rpm() / 1000));
    const int gear = record.Gear();
    // The record counts reverse as 0 and neutral as 1, so the forward gears are one too high: 2 is
    // shown as "1".
    Text("lblGear", gear == 0   ? QString("R")
                    : gear == 1 ? QString("N")
                                : QString::number(gear - 1));
    const std::array<std::pair<const char*, std::uint16_t>, 9> lamps = {{{"imgLicht", 0x0002},
                                                                         {"imgBlRe", 0x0080},
                                                                         {"imgBlLi", 0x0040},
                                                                         {"imgBremse", 0x0004},
                                                                         {"imgTC", 0x0010},
                                                                         {"imgS6", 0x0001},
                                                                         {"imgLimiter", 0x0008},
                                                                         {"imgRedLine", 0x0100},
                                                                         {"imgRedLine2", 0x0100}}};
    for (const auto& [name, bit] : lamps)
      Shown(name, record.Has(bit));
    // The limit of 79 applies to the speed in the displayed unit. With bit 0x0008 set, 22 m/s is
    // 79.2 km/h and turns the digits red, while the same speed is 49.2 in miles per hour and does
    // not.
    const bool red = record.Has(0x0001) || record.Has(0x0100) ||
                     (record.Has(0x0008) && record.Speed() * factor > 79);
    for (const char* digits : {"lblGear", "lblSpeedFG", "lblDrehZahlFG"}) {
      QWidget& label = *widgets_.at(digits);
      // Changing a copy of the label's own palette keeps its background colour, which Copy() has
      // set.
      QPalette colours = label.palette();
      colours.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 128));
      label.setPalette(colours);
    }
    Text("lblDisplay2", QString::fromLatin1(record.Display2()));
    Text("lblFuel", QString::asprintf("%.2f%%", record.Fuel() * 100));
    Bar("gFuel", static_cast<int>(record.Fuel() * 100));
    Text("lblTurboDruck", QString::asprintf("%4.2f bar", record.Turbo()));
    // Add() takes over the hidden state of the design, so the turbo label and gauge are switched
    // on explicitly.
    Shown("lblTurboDruck", true);
    // Two bar fill a scale of 100: a pressure of 1.5 gives 75.
    Bar("gTurbo", static_cast<int>(record.Turbo() * 50));
    Shown("gTurbo", true);
    const std::array<const char*, 5> ladder = {"imgS1", "imgS2", "imgS3", "imgS4", "imgS5"};
    for (std::size_t light = 0; light < ladder.size(); ++light) {
      // The lights come on one after the other, 400 rpm apart, the first above 5000 and the fifth
      // above 6600. At 5900 rpm three are lit, since the thresholds 5000, 5400 and 5800 are
      // passed.
      Shown(ladder[light], record.Rpm() > 5000 + 400 * static_cast<float>(light));
    }
  }

 private:
  template <typename Widget>
  Widget* Add(const DashPart& part) {
    // The strip is the parent and deletes the widget; the map only keeps a pointer for the lookup.
    auto* widget = new Widget(this);
    widget->setGeometry(part.geometry());
    // The design is never shown, so isVisible() would be false for all its parts; isHidden() tells
    // which ones were hidden explicitly.
    widget->setVisible(!part.isHidden());
    widgets_[part.objectName()] = widget;
    return widget;
  }

  void Copy(const DashLabel& label) {
    auto* copy = Add<QLabel>(label);
    copy->setText(label.text());
    copy->setFont(label.font());
    copy->setAlignment(label.alignment() | Qt::AlignVCenter);
    QPalette colours = copy->palette();
    colours.setColor(QPalette::WindowText, label.textColor());
    colours.setColor(QPalette::Window, label.backColor());
    copy->setPalette(colours);
    // Without this the Window colour set above would not be painted and the strip would show
    // through, which is what a label that is not opaque needs.
    copy->setAutoFillBackground(label.opaque());
    if (label.autoSize()) {
      QRect box = label.geometry();
      if (label.alignment().testFlag(Qt::AlignRight)) {
        // QRect::right() is the last column inside the box, hence the 1: with right() at 299 the
        // left edge becomes 140 and the width 160. The right edge stays in place and the room is
        // added on the left; other alignments grow to the right.
        box.setLeft(box.right() + 1 - kAutoSizeWidth);
      } else {
        box.setWidth(kAutoSizeWidth);
      }
      copy->setGeometry(box);
    }
  }

  // The cast is unchecked, so the name must belong to a label, as it must belong to a gauge in
  // Bar(). An unknown name makes at() throw std::out_of_range.
  void Text(const QString& name, const QString& text) {
    static_cast<QLabel*>(widgets_.at(name))->setText(text);
  }
  void Bar(const QString& name, int value) {
    static_cast<QProgressBar*>(widgets_.at(name))->setValue(value);
  }
  void Shown(const QString& name, bool shown) { widgets_.at(name)->setVisible(shown); }

  std::map<QString, QWidget*> widgets_;
};

}  // namespace
}  // namespace tachlyn

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PORT\n", argv[0]);
    return 2;
  }
  // Widgets need the QApplication above, and the design must be complete before the strip copies
  // it.
  const tachlyn::Form1Window design;
  tachlyn::PlainStrip strip(design);
  strip.show();
  QUdpSocket socket;
  if (!socket.bind(QHostAddress(QHostAddress::LocalHost),
                   static_cast<quint16>(std::atoi(argv[1])))) {
    std::fprintf(stderr, "cannot listen: %s\n", qPrintable(socket.errorString()));
    return 1;
  }
  // One buffer serves all datagrams; the handler refers to it, and it outlives the event loop
  // below.
  tachlyn::OutGaugeRecord record;
  QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
    // One readyRead signal can stand for several datagrams, so the queue is emptied here, and each
    // full record is shown, not just the newest.
    while (socket.hasPendingDatagrams()) {
      const qint64 size = socket.readDatagram(reinterpret_cast<char*>(record.bytes.data()),
                                              static_cast<qint64>(record.bytes.size()));
      // A failed read gives -1 and a short datagram its smaller length, so neither reaches the
      // widgets.
      if (size == static_cast<qint64>(tachlyn::sim::kGaugeRecordSize)) strip.Show(record);
    }
  });
  return QApplication::exec();
}
