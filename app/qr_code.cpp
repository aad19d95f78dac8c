/*
 * Encodes a text and copies the symbol row by row into a flat array with a light border.
 */
#include "app/qr_code.h"

#include <qrcodegen.hpp>
#include <string>

namespace tachlyn {

QrModules::QrModules(std::string_view text) {
  try {
    const auto code =
        qrcodegen::QrCode::encodeText(std::string(text).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    // A symbol of 21 modules gives 21 + 2 * 4 = 29 a side, and its first module lands at 4 * 29 +
    // 4 = 120.
    size_ = code.getSize() + 2 * kQuietZone;
    dark_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), false);
    for (int y = 0; y < code.getSize(); ++y) {
      for (int x = 0; x < code.getSize(); ++x) {
        dark_[static_cast<std::size_t>(y + kQuietZone) * static_cast<std::size_t>(size_) +
              static_cast<std::size_t>(x + kQuietZone)] = code.getModule(x, y);
      }
    }
  } catch (const qrcodegen::data_too_long&) {
    size_ = 0;
    dark_.clear();
  }
}

}  // namespace tachlyn
