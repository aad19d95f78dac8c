/*
 * Builds the second screen's window from top to bottom in the constructor, and turns a module grid
 * into a pixmap whose module size is already scaled to the screen, so the label shows it without
 * resampling.
 */
#include "app/qt/second_screen_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/strip_scale.h"
#include "dashboard/qt/qt_text.h"
#include "dashboard/qt/toolkit_scaling.h"

namespace tachlyn {
namespace {

constexpr int kModulePixels = 6;

}  // namespace

QPixmap QrPixmap(const QrModules& modules, int module_pixels) {
  const int side = modules.Size() * module_pixels;
  QPixmap pixmap(side, side);
  // A new pixmap's content is undefined, so the white modules and the quiet zone come from this
  // fill; the loop paints only dark ones.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  for (int y = 0; y < modules.Size(); ++y) {
    for (int x = 0; x < modules.Size(); ++x) {
      if (modules.Dark(x, y)) {
        // With 6-pixel modules, module (2, 1) covers x 12 to 17 and y 6 to 11.
        painter.fillRect(x * module_pixels, y * module_pixels, module_pixels, module_pixels,
                         Qt::black);
      }
    }
  }
  return pixmap;
}

SecondScreenDialog::SecondScreenDialog(QWidget* parent, std::string_view text,
                                       std::span<const std::string> links)
    : QDialog(parent) {
  setObjectName("SecondScreenDialog");
  // The dialog must be created with new, and a pointer kept to it must tolerate its deletion,
  // which OK also triggers through accept.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Tachlyn");
  auto* layout = new QVBoxLayout(this);

  auto* intro = new QLabel(QtText(text), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  QStringList lines;
  for (const std::string& link : links)
    lines << QtText(link);
  auto* addresses = new QLabel(lines.join('\n'), this);
  addresses->setObjectName("links");
  // Keeps the line breaks between links and stops Qt from interpreting a link as rich text.
  addresses->setTextFormat(Qt::PlainText);
  addresses->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(addresses);

  // Calling front() on an empty span is undefined, so without links there is no code.
  if (!links.empty()) {
    auto* code = new QLabel(this);
    code->setObjectName("qrCode");
    // Qt's own scaling is off (dashboard/qt/toolkit_scaling.h): the code follows the screen's.
    code->setPixmap(
        QrPixmap(QrModules(links.front()), ScaledPixels(kModulePixels, ScreenScaleOf(*this))));
    layout->addWidget(code, 0, Qt::AlignHCenter);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

}  // namespace tachlyn
