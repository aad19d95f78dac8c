/*
 * Reads a simulator text piece by piece from the front. FirstPiece classifies what the text begins
 * with and reports how many bytes it takes; the caller removes those bytes and calls again. The
 * page passed by reference is the only state carried between calls, so one text must be read from
 * its start, in order, with the same variable. WithoutColourCodes runs this loop to copy the
 * pieces it keeps.
 */
#include "core/simulator_text.h"

#include <algorithm>
#include <array>

#include "core/code_page_tables.h"

namespace tachlyn {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct PageEscape {
  char letter;
  SimulatorPage page;
};
constexpr std::array<PageEscape, 10> kPageEscapes = {{
    {'L', SimulatorPage::Latin1},
    {'G', SimulatorPage::Greek},
    {'C', SimulatorPage::Cyrillic},
    {'E', SimulatorPage::CentralEuropean},
    {'T', SimulatorPage::Turkish},
    {'B', SimulatorPage::Baltic},
    {'J', SimulatorPage::Japanese},
    {'H', SimulatorPage::TraditionalChinese},
    {'S', SimulatorPage::SimplifiedChinese},
    {'K', SimulatorPage::Korean},
}};

struct SpecialEscape {
  char letter;
  char shown;
};
constexpr std::array<SpecialEscape, 11> kSpecialEscapes = {{
    {'v', '|'},
    {'a', '*'},
    {'c', ':'},
    {'d', '\\'},
    {'s', '/'},
    {'q', '?'},
    {'t', '"'},
    {'l', '<'},
    {'r', '>'},
    {'h', '#'},
    {'^', '^'},
}};

// The table of every page but Latin-1, in the order of SimulatorPage.
constexpr std::array<const code_pages::Table*, 10> kTables = {
    nullptr,
    &code_pages::k1253,
    &code_pages::k1251,
    &code_pages::k1250,
    &code_pages::k1254,
    &code_pages::k1257,
    &code_pages::k932,
    &code_pages::k950,
    &code_pages::k936,
    &code_pages::k949,
};

TextPiece Character(std::size_t length, char32_t code_point) {
  return {TextPiece::Kind::Character, length, code_point};
}

// The character at the start of a text that holds no escape there.
TextPiece PageCharacter(std::string_view text, SimulatorPage page) {
  // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without the
  // cast.
  const auto byte = static_cast<std::uint8_t>(text[0]);
  if (byte < 0x80) return Character(1, byte);
  const code_pages::Table* table = kTables[static_cast<std::size_t>(page)];
  if (table == nullptr) return Character(1, CodePointOfCp1252(byte));
  const std::size_t high = byte - 0x80U;
  const std::uint8_t row = table->rows[high];
  if (row == code_pages::kNoRow) return Character(1, table->high[high]);
  // A lead byte: a trail byte after it makes one character with it, mapped or not.
  const auto trail = text.size() > 1 ? static_cast<std::uint8_t>(text[1]) : 0;
  // A lead byte that ends the text gets trail 0. Only the lead is consumed here, so the byte after
  // it is read afresh and may begin an escape.
  if (trail < code_pages::kFirstTrail || trail == 0xFF) return Character(1, kReplacement);
  const char16_t code_point =
      table->pairs[row * code_pages::kTrails + (trail - code_pages::kFirstTrail)];
  // An unmapped pair still takes both bytes; otherwise its trail could be read as a caret.
  return Character(2, code_point == 0 ? kReplacement : code_point);
}

}  // namespace

TextPiece FirstPiece(std::string_view text, SimulatorPage& page) {
  if (text[0] != '^' || text.size() < 2) return PageCharacter(text, page);
  const char code = text[1];
  if (code >= '0' && code <= '9') {
    // Reported as a colour code although it changes the page, so callers that drop colour codes
    // must check for it.
    if (code == '8') page = SimulatorPage::Latin1;
    return {TextPiece::Kind::ColourCode, 2, 0};
  }
  // Case matters: "^L" selects a page, "^l" shows <.
  for (const PageEscape& escape : kPageEscapes) {
    if (escape.letter == code) {
      page = escape.page;
      return {TextPiece::Kind::PageSwitch, 2, 0};
    }
  }
  for (const SpecialEscape& escape : kSpecialEscapes) {
    if (escape.letter == code) return Character(2, static_cast<unsigned char>(escape.shown));
  }
  // Takes the caret alone: "^x" gives ^ and then x.
  return PageCharacter(text, page);
}

std::size_t WithoutColourCodes(std::string_view text, std::span<char> out) {
  SimulatorPage page = SimulatorPage::Latin1;
  std::size_t written = 0;
  while (!text.empty()) {
    const TextPiece piece = FirstPiece(text, page);
    const bool kept = piece.kind != TextPiece::Kind::ColourCode || text[1] == '8';
    if (kept) {
      // With room for 4 bytes, "^1Bob^8" writes Bob and stops, as 3 + 2 exceeds 4.
      if (written + piece.length > out.size()) break;
      std::copy_n(text.begin(), piece.length, out.begin() + static_cast<std::ptrdiff_t>(written));
      written += piece.length;
    }
    text.remove_prefix(piece.length);
  }
  return written;
}

}  // namespace tachlyn
