// Texts as the simulator shows them (player names). Their bytes are in a code page chosen by
// escapes: "^L" Latin-1 (Windows-1252, also the page a text starts in), "^G" Greek, "^C"
// Cyrillic, "^E" Central European, "^T" Turkish, "^B" Baltic, "^J" Japanese, "^H" Traditional
// Chinese, "^S" Simplified Chinese, "^K" Korean, and "^8" back to the first. Characters the
// simulator keeps for itself are escaped: "^v" |, "^a" *, "^c" :, "^d" \, "^s" /, "^q" ?, "^t" ",
// "^l" <, "^r" >, "^h" #, "^^" ^. "^0" to "^9" are colour codes, which the dashboard leaves out.
// In a double-byte page a lead byte takes the byte after it as its trail, so a trail byte that
// reads as "^" (Shift-JIS, GBK) is never taken for an escape. A caret before anything else, or at
// the end, is shown as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/cp1252.h"
#include "core/fixed_text.h"

namespace tachlyn {

enum class SimulatorPage : std::uint8_t {
  Latin1,
  Greek,
  Cyrillic,
  CentralEuropean,
  Turkish,
  Baltic,
  Japanese,
  TraditionalChinese,
  SimplifiedChinese,
  Korean,
};

// One piece of a simulator text: a character, or an escape that shows nothing.
struct TextPiece {
  enum class Kind : std::uint8_t { Character, ColourCode, PageSwitch };
  Kind kind;
  std::size_t length;   // the bytes it takes
  char32_t code_point;  // Character: what is shown
};

// The piece the text begins with (which must not be empty), read in `page`; a page switch
// (also "^8", a colour code that switches back to Latin-1) changes `page`.
TextPiece FirstPiece(std::string_view text, SimulatorPage& page);

// The bytes of a text without its colour codes; the page switches and other escapes stay, for
// ShownText to read. "^8" stays too, as it switches the page back. Returns the bytes written,
// no more than out.size(), in whole pieces.
std::size_t WithoutColourCodes(std::string_view text, std::span<char> out);

// Appends a simulator text as UTF-8, as the simulator shows it.
template <std::size_t N>
void AppendShownText(FixedText<N>& out, std::string_view text) {
  SimulatorPage page = SimulatorPage::Latin1;
  while (!text.empty()) {
    const TextPiece piece = FirstPiece(text, page);
    if (piece.kind == TextPiece::Kind::Character) AppendUtf8(out, piece.code_point);
    text.remove_prefix(piece.length);
  }
}

}  // namespace tachlyn
