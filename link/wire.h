// Little-endian reads and writes of fixed-width fields, and fixed-width text fields.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

namespace tachlyn::wire {

inline std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline float F32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::bit_cast<float>(U32(bytes, offset));
}

inline void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void PutF32(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
  PutU32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

// A text field: its bytes up to the first zero byte, or the whole width when there is none.
// The bytes are Windows-1252, as the simulator sends them.
inline std::string_view Text(std::span<const std::uint8_t> bytes, std::size_t offset,
                             std::size_t width) {
  const auto field = bytes.subspan(offset, width);
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return {reinterpret_cast<const char*>(field.data()),
          static_cast<std::size_t>(end - field.begin())};
}

// Writes a text into a fixed-width field, zero-filled after it; a longer text is cut.
inline void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
                    std::string_view text) {
  const auto field = bytes.subspan(offset, width);
  std::fill(field.begin(), field.end(), std::uint8_t{0});
  std::copy_n(text.begin(), std::min(width, text.size()), field.begin());
}

}  // namespace tachlyn::wire
