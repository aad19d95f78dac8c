// The QR code of a text as a square of modules for a toolkit to paint, the quiet zone of four
// light modules around the symbol included.
#pragma once

#include <string_view>
#include <vector>

namespace tachlyn {

class QrModules {
 public:
  // The code of `text` at error correction level M, the smallest version that holds it; a text
  // too long for any version gives an empty square.
  explicit QrModules(std::string_view text);

  // Modules along each side, the quiet zone included; 0 for an empty square.
  [[nodiscard]] int Size() const { return size_; }
  // Whether the module at column x, row y (0 to Size() - 1) is dark.
  [[nodiscard]] bool Dark(int x, int y) const {
    return dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                 static_cast<std::size_t>(x)];
  }

  static constexpr int kQuietZone = 4;

 private:
  int size_ = 0;
  std::vector<bool> dark_;
};

}  // namespace tachlyn
