// A view in front of the real window: every call goes on to the window unchanged, and what the
// strip shows is kept as a StripState as well, for the second screen to send on.
#pragma once

#include "core/view.h"
#include "dashboard/strip_state.h"

namespace tachlyn {

// Stands wherever a View is expected and sorts its calls into two groups. Timers, menus, the edit
// field, window placement, scale and events pass straight through inline and leave state_ and
// changed_ alone. Every query inherited from View is answered by the window, never from the kept
// state. A reader of the mirror takes the content from State() and learns from TakeChanged()
// whether there is news.
class MirrorView final : public View {
 public:
  explicit MirrorView(View& window) : window_(window) {}

  void SetCaption(Label label, std::string_view text) override;
  void SetFontColor(Label label, Colour colour) override;
  void SetVisible(Label label, bool visible) override;
  void SetVisible(Picture picture, bool visible) override;
  void SetVisible(Gauge gauge, bool visible) override;
  // Asking the window keeps toggles right: the blink in ClockDisplay sets a label to the opposite
  // of what this returns.
  [[nodiscard]] bool IsVisible(Label label) const override { return window_.IsVisible(label); }
  [[nodiscard]] bool IsVisible(Picture picture) const override {
    return window_.IsVisible(picture);
  }
  [[nodiscard]] bool IsVisible(Gauge gauge) const override { return window_.IsVisible(gauge); }
  void SetPicture(Picture picture, ImageList list, int index) override;
  void SetProgress(Gauge gauge, std::int64_t progress) override;
  void SetBackColor(Gauge gauge, Colour colour) override;
  void SetTimerInterval(Timer timer, int milliseconds) override {
    window_.SetTimerInterval(timer, milliseconds);
  }
  void SetTimerEnabled(Timer timer, bool enabled) override {
    window_.SetTimerEnabled(timer, enabled);
  }
  // FuelDisplay::EndWarning compares this with 20000 and sets the interval only if it differs, so
  // the answer has to be the window's current one.
  [[nodiscard]] int TimerInterval(Timer timer) const override {
    return window_.TimerInterval(timer);
  }
  [[nodiscard]] bool TimerEnabled(Timer timer) const override {
    return window_.TimerEnabled(timer);
  }
  void SetMenuCaption(MenuItem item, std::string_view caption) override {
    window_.SetMenuCaption(item, caption);
  }
  void SetMenuChecked(MenuItem item, bool checked) override {
    window_.SetMenuChecked(item, checked);
  }
  void SetCell(int column, int row, std::string_view text) override;
  void SetColumnWidth(int column, int pixels) override;
  void SetSelectedRow(int row) override;
  void SetEditText(std::string_view text) override { window_.SetEditText(text); }
  [[nodiscard]] std::string EditText() const override { return window_.EditText(); }
  [[nodiscard]] int EditCaret() const override { return window_.EditCaret(); }
  void SetEditCaret(int position) override { window_.SetEditCaret(position); }
  void PlaceWindow(WindowRect rect) override { window_.PlaceWindow(rect); }
  [[nodiscard]] WindowRect WindowPlace() const override { return window_.WindowPlace(); }
  void SetScale(double scale) override { window_.SetScale(scale); }
  [[nodiscard]] double Scale() const override { return window_.Scale(); }
  [[nodiscard]] double ScreenScale() const override { return window_.ScreenScale(); }
  void ProcessPendingEvents() override { window_.ProcessPendingEvents(); }
  void RequestClose() override { window_.RequestClose(); }

  // What the strip shows now.
  [[nodiscard]] const StripState& State() const { return state_; }
  // True once after any change of the state.
  bool TakeChanged();

 private:
  // The flag is only ever raised here: Note(true) followed by Note(false) still leaves it true,
  // and several changes merge into one report.
  void Note(bool changed) { changed_ = changed_ || changed; }

  // Not owned; the window must outlive this object.
  View& window_;
  // Starts at its defaults, since the constructor copies nothing from the window.
  StripState state_;
  bool changed_ = false;
};

}  // namespace tachlyn
