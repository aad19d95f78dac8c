// A text of bounded length held in place, for captions built on the datagram path without
// touching the heap. Appending past the capacity cuts the text.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tachlyn {

template <std::size_t Capacity>
class FixedText {
 public:
  FixedText() = default;
  explicit FixedText(std::string_view text) { Append(text); }

  FixedText& Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), Capacity - size_);
    std::copy_n(text.data(), n, chars_.data() + size_);
    size_ += n;
    return *this;
  }
  FixedText& Append(char c) { return Append(1, c); }
  FixedText& Append(std::size_t count, char c) {
    const std::size_t n = std::min(count, Capacity - size_);
    std::fill_n(chars_.data() + size_, n, c);
    size_ += n;
    return *this;
  }

  [[nodiscard]] std::string_view view() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }

 private:
  std::array<char, Capacity> chars_;  // only the first size_ characters are ever read
  std::size_t size_ = 0;
};

}  // namespace tachlyn
