// The code pages a text of the simulator can switch to, as tables of code points. They are
// generated at build time (scripts/code_page_tables.py, from Python's codecs, which carry the
// Windows code pages' mappings) rather than typed by hand, and compiled in rather than asked of
// the system at run time: iconv on Linux and MultiByteToWideChar on Windows would be two
// implementations (and Wine's tables a third, under test), iconv's descriptors allocate, while
// one compiled table reads the same on both platforms without touching the heap.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tachlyn::code_pages {

inline constexpr std::uint8_t kFirstTrail = 0x40;  // trail bytes run from 0x40 to 0xFE
inline constexpr std::size_t kTrails = 0xFF - kFirstTrail;
inline constexpr std::uint8_t kNoRow = 0xFF;

struct Table {
  std::span<const char16_t, 128> high;      // bytes 0x80 to 0xFF alone; 0 for a lead byte
  std::span<const std::uint8_t, 128> rows;  // the pair row of each lead byte, else kNoRow
  std::span<const char16_t> pairs;          // kTrails code points a row; 0: no character
};

// Central European, Cyrillic, Greek, Turkish, Baltic.
extern const Table k1250;
extern const Table k1251;
extern const Table k1253;
extern const Table k1254;
extern const Table k1257;
// Japanese, Simplified Chinese, Korean, Traditional Chinese.
extern const Table k932;
extern const Table k936;
extern const Table k949;
extern const Table k950;

}  // namespace tachlyn::code_pages
