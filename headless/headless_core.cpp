/*
 * Passes a harness's events to the core. Datagram, Tick and Click drop the event once
 * `window_closed_` is set, else hand it to `app` and then look for a close request, so a close the
 * core asks for runs after the app's handler has returned. Typing changes the text in `view` first
 * and then tells `app`. Once set, `window_closed_` stays set.
 */
#include "headless/headless_core.h"

#include "core/cp1252.h"
#include "core/fixed_text.h"

namespace tachlyn {
namespace {

// The byte offset of the character at `index` in a UTF-8 text.
std::size_t Utf8Offset(std::string_view text, int index) {
  // Counts characters, not bytes: in "é1" index 1 gives offset 2. An index past the end gives the
  // text's size.
  std::size_t offset = 0;
  for (int i = 0; i < index && offset < text.size(); ++i) {
    offset += FirstUtf8Char(text.substr(offset))->length;
  }
  return offset;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) {
    offset += FirstUtf8Char(text.substr(offset))->length;
  }
  return count;
}

}  // namespace

void HeadlessCore::Datagram(std::span<const std::uint8_t> bytes,
                            std::optional<std::uint16_t> source_port) {
  if (window_closed_) return;
  if (source_port) {
    app.IdUDPServer1UDPRead(bytes, *source_port);
  } else {
    app.IdUDPServer1UDPRead(bytes);
  }
  HandleCloseRequest();
}

void HeadlessCore::Tick(Timer timer) {
  if (window_closed_ || !view.TimerEnabled(timer)) return;
  app.OnTimer(timer);
  HandleCloseRequest();
}

void HeadlessCore::Click(MenuItem item) {
  if (window_closed_) return;
  app.OnMenuClick(item);
  HandleCloseRequest();
}

void HeadlessCore::Close() {
  if (window_closed_) return;
  if (app.FormCloseQuery()) {
    app.FormClose();
    window_closed_ = true;
    log.Add("exit");
  }
  HandleCloseRequest();
}

void HeadlessCore::Signal() {
  if (window_closed_) return;
  if (app.TerminationSignal() == App::AfterSignal::EndNow) {
    window_closed_ = true;
    log.Add("exit at once");
    return;
  }
  HandleCloseRequest();
}

// Close calls this in turn. The recursion ends because TakeCloseRequest clears the flag it reads,
// and because Close returns at once when the window is closed.
void HeadlessCore::HandleCloseRequest() {
  if (view.TakeCloseRequest()) Close();
}

void HeadlessCore::Type(char32_t character) {
  if (window_closed_ || !app.Edit1KeyPress(character)) return;
  std::string text = view.EditText();
  // The limit is in characters, so a two-byte "é" uses up one place, not two.
  if (Utf8Length(text) >= static_cast<std::size_t>(design::kEditMaxLength)) return;
  FixedText<4> utf8;
  AppendUtf8(utf8, character);
  const int caret = view.EditCaret();
  text.insert(Utf8Offset(text, caret), utf8.view());
  view.SetEditText(text);
  view.SetEditCaret(caret + 1);
  app.Edit1Change();
}

void HeadlessCore::DeleteText() {
  if (window_closed_) return;
  view.SetEditText("");
  app.Edit1Change();
}

}  // namespace tachlyn
