/*
 * Stores what the core sets, counts the sets that changed something, and renders the whole state
 * as JSON. Labels, pictures, gauges and the grid live in strip_, whose setters report whether a
 * value changed, and Count adds that up; timers and menu items are kept here and go through Change
 * or a comparison of their own. Caret moves and window placement stay out of the count, and a
 * placement is written to the log instead.
 */
#include "headless/recording_view.h"

#include <algorithm>
#include <string>

#include "core/json.h"

namespace tachlyn {
namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// Only the intervals are filled in from the design here; timers start disabled and menu captions
// empty. edit_text_ already holds the design text when the body runs, so the caret starts behind
// its last character.
RecordingView::RecordingView(PlatformLog& log) : log_(log) {
  for (const Timer id : kAllTimers)
    timers_[Index(id)].interval = design::kTimerIntervals[Index(id)];
  edit_caret_ = CharacterCount();
}

void RecordingView::SetCaption(Label label, std::string_view text) {
  Count(strip_.SetCaption(label, text));
}
void RecordingView::SetFontColor(Label label, Colour colour) {
  Count(strip_.SetFontColor(label, colour));
}
void RecordingView::SetVisible(Label label, bool visible) {
  Count(strip_.SetVisible(label, visible));
}
void RecordingView::SetVisible(Picture picture, bool visible) {
  Count(strip_.SetVisible(picture, visible));
}
void RecordingView::SetVisible(Gauge gauge, bool visible) {
  Count(strip_.SetVisible(gauge, visible));
}
bool RecordingView::IsVisible(Label label) const { return strip_.label(label).visible; }
bool RecordingView::IsVisible(Picture picture) const { return strip_.picture(picture).visible; }
bool RecordingView::IsVisible(Gauge gauge) const { return strip_.gauge(gauge).visible; }

void RecordingView::SetPicture(Picture picture, ImageList list, int index) {
  Count(strip_.SetPicture(picture, list, index));
}

void RecordingView::SetProgress(Gauge gauge, std::int64_t progress) {
  Count(strip_.SetProgress(gauge, progress));
}
void RecordingView::SetBackColor(Gauge gauge, Colour colour) {
  Count(strip_.SetBackColor(gauge, colour));
}

void RecordingView::SetTimerInterval(Timer timer, int milliseconds) {
  Change(timers_[Index(timer)].interval, milliseconds);
}
void RecordingView::SetTimerEnabled(Timer timer, bool enabled) {
  Change(timers_[Index(timer)].enabled, enabled);
}
int RecordingView::TimerInterval(Timer timer) const { return timers_[Index(timer)].interval; }
bool RecordingView::TimerEnabled(Timer timer) const { return timers_[Index(timer)].enabled; }

void RecordingView::SetMenuCaption(MenuItem item, std::string_view caption) {
  // Compared by hand because Change wants both values of one type, and here a std::string meets a
  // std::string_view.
  std::string& current = menu_[Index(item)].caption;
  if (current == caption) return;
  current.assign(caption);
  ++changes_;
}
void RecordingView::SetMenuChecked(MenuItem item, bool checked) {
  Change(menu_[Index(item)].checked, checked);
}

void RecordingView::SetCell(int column, int row, std::string_view text) {
  Count(strip_.SetCell(column, row, text));
}
void RecordingView::SetColumnWidth(int column, int pixels) {
  Count(strip_.SetColumnWidth(column, pixels));
}
void RecordingView::SetSelectedRow(int row) { Count(strip_.SetSelectedRow(row)); }

void RecordingView::SetEditText(std::string_view text) {
  // Equal text returns before the caret is touched. Other text puts the caret at its end, so a
  // caller that edits in the middle must set the caret afterwards, as HeadlessCore::Type does.
  if (edit_text_ == text) return;
  edit_text_.assign(text);
  edit_caret_ = CharacterCount();
  ++changes_;
}
std::string RecordingView::EditText() const { return edit_text_; }
int RecordingView::EditCaret() const { return edit_caret_; }
void RecordingView::SetEditCaret(int position) {
  // Counted in characters, not bytes: with "aé" a position of 5 becomes 2 and a negative one 0.
  edit_caret_ = std::clamp(position, 0, CharacterCount());
}

int RecordingView::CharacterCount() const {
  // UTF-8 continuation bytes do not start a character.
  return static_cast<int>(std::count_if(edit_text_.begin(), edit_text_.end(), [](char c) {
    // In "é", bytes C3 A9, C3 gives C0 and counts while A9 gives 80 and does not, so the result is
    // one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void RecordingView::PlaceWindow(WindowRect rect) {
  window_ = rect;
  // Logged on every call, even when the rectangle is the same as before, for example "dock 0 0
  // 1280 105".
  log_.Add("dock " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.width) + " " + std::to_string(rect.height));
}
WindowRect RecordingView::WindowPlace() const { return window_; }

std::string RecordingView::ComponentsJson() const {
  std::string out = "{";
  // Wraps a body of finished members in braces under its name. A size above 1 means something
  // already follows the opening brace, so a comma is due.
  auto entry = [&out](std::string_view name, const std::string& body) {
    if (out.size() > 1) out += ",";
    out += json::Quote(name) + ":{" + body + "}";
  };
  for (const Label id : kAllLabels) {
    const LabelState& s = strip_.label(id);
    entry(Name(id), "\"caption\":" + json::Quote(s.caption) + ",\"visible\":" + Bool(s.visible) +
                        ",\"fontColor\":" + std::to_string(s.font_colour));
  }
  for (const Picture id : kAllPictures) {
    const PictureState& s = strip_.picture(id);
    std::string body = "\"visible\":" + Bool(s.visible);
    // A negative list stands for no image and leaves the key out; otherwise list name and index
    // are joined as "name:index".
    if (s.image_list >= 0) {
      body +=
          ",\"picture\":" + json::Quote(std::string(Name(static_cast<ImageList>(s.image_list))) +
                                        ":" + std::to_string(s.index));
    }
    entry(Name(id), body);
  }
  for (const Gauge id : kAllGauges) {
    const GaugeState& s = strip_.gauge(id);
    entry(Name(id), "\"progress\":" + std::to_string(s.progress) + ",\"backColor\":" +
                        std::to_string(s.back_colour) + ",\"visible\":" + Bool(s.visible));
  }
  for (const Timer id : kAllTimers) {
    const TimerState& s = timers_[Index(id)];
    entry(Name(id),
          "\"interval\":" + std::to_string(s.interval) + ",\"enabled\":" + Bool(s.enabled));
  }
  for (const MenuItem id : kAllMenuItems) {
    const MenuState& s = menu_[Index(id)];
    entry(Name(id), "\"caption\":" + json::Quote(s.caption) + ",\"checked\":" + Bool(s.checked));
  }
  std::string grid = "\"cells\":[";
  // The outer array holds the rows, so a reader of the JSON finds a cell at cells[row][column],
  // the reverse of SetCell's argument order.
  for (std::size_t row = 0; row < strip_.cells.size(); ++row) {
    grid += row == 0 ? "[" : ",[";
    for (std::size_t column = 0; column < strip_.cells[row].size(); ++column) {
      grid += (column == 0 ? "" : ",") + json::Quote(strip_.cells[row][column]);
    }
    grid += "]";
  }
  grid += "],\"selectedRow\":" + std::to_string(strip_.selected_row) + ",\"colWidths\":[";
  for (std::size_t column = 0; column < strip_.column_widths.size(); ++column) {
    grid += (column == 0 ? "" : ",") + std::to_string(strip_.column_widths[column]);
  }
  // The added bracket closes colWidths, which was left open above.
  entry("StringGrid1", grid + "]");
  entry("Edit1", "\"text\":" + json::Quote(edit_text_));
  entry("Form1", "\"left\":" + std::to_string(window_.left) + ",\"top\":" +
                     std::to_string(window_.top) + ",\"width\":" + std::to_string(window_.width) +
                     ",\"height\":" + std::to_string(window_.height));
  return out + "}";
}

}  // namespace tachlyn
