// The window that tells where the second screen is reached: a text, the links one a line, and
// the QR code of the first link, painted module by module.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <span>
#include <string>
#include <string_view>

#include "app/qr_code.h"

namespace tachlyn {

// The modules dark on white, `module_pixels` square each, the quiet zone included.
QPixmap QrPixmap(const QrModules& modules, int module_pixels);

class SecondScreenDialog final : public QDialog {
  Q_OBJECT

 public:
  // A window of its own that deletes itself when closed.
  SecondScreenDialog(QWidget* parent, std::string_view text, std::span<const std::string> links);
};

}  // namespace tachlyn
