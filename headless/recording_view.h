// A view that keeps every property the core sets, starting from the window's design-time state,
// so that tests and the headless driver can read what the dashboard would show.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/view.h"
#include "dashboard/form1_design.h"
#include "dashboard/strip_state.h"
#include "headless/platform_log.h"

namespace tachlyn {

class RecordingView final : public View {
 public:
  using LabelState = StripState::LabelState;
  using PictureState = StripState::PictureState;
  using GaugeState = StripState::GaugeState;
  // The view's constructor replaces the zero interval with the design value; enabled stays false
  // until the core sets it.
  struct TimerState {
    int interval = 0;
    bool enabled = false;
  };
  struct MenuState {
    std::string caption;
    bool checked = false;
  };

  // Keeps a reference to the log, which must outlive the view.
  explicit RecordingView(PlatformLog& log);

  void SetCaption(Label label, std::string_view text) override;
  void SetFontColor(Label label, Colour colour) override;
  void SetVisible(Label label, bool visible) override;
  void SetVisible(Picture picture, bool visible) override;
  void SetVisible(Gauge gauge, bool visible) override;
  [[nodiscard]] bool IsVisible(Label label) const override;
  [[nodiscard]] bool IsVisible(Picture picture) const override;
  [[nodiscard]] bool IsVisible(Gauge gauge) const override;
  void SetPicture(Picture picture, ImageList list, int index) override;
  void SetProgress(Gauge gauge, std::int64_t progress) override;
  void SetBackColor(Gauge gauge, Colour colour) override;
  void SetTimerInterval(Timer timer, int milliseconds) override;
  void SetTimerEnabled(Timer timer, bool enabled) override;
  [[nodiscard]] int TimerInterval(Timer timer) const override;
  [[nodiscard]] bool TimerEnabled(Timer timer) const override;
  void SetMenuCaption(MenuItem item, std::string_view caption) override;
  void SetMenuChecked(MenuItem item, bool checked) override;
  void SetCell(int column, int row, std::string_view text) override;
  void SetColumnWidth(int column, int pixels) override;
  void SetSelectedRow(int row) override;
  void SetEditText(std::string_view text) override;
  [[nodiscard]] std::string EditText() const override;
  [[nodiscard]] int EditCaret() const override;
  void SetEditCaret(int position) override;
  void PlaceWindow(WindowRect rect) override;
  [[nodiscard]] WindowRect WindowPlace() const override;
  void SetScale(double scale) override { scale_ = scale; }
  [[nodiscard]] double Scale() const override { return scale_; }
  [[nodiscard]] double ScreenScale() const override { return screen_scale; }
  void ProcessPendingEvents() override {}
  void RequestClose() override { close_requested_ = true; }

  // The scale the system gives the screen, as a test sets it.
  double screen_scale = 1.0;

  // Read access for tests and the dump.
  [[nodiscard]] const StripState& Strip() const { return strip_; }
  [[nodiscard]] const LabelState& label(Label id) const { return strip_.label(id); }
  [[nodiscard]] const std::string& Caption(Label id) const { return label(id).caption; }
  [[nodiscard]] const PictureState& picture(Picture id) const { return strip_.picture(id); }
  [[nodiscard]] const GaugeState& gauge(Gauge id) const { return strip_.gauge(id); }
  [[nodiscard]] const TimerState& timer(Timer id) const { return timers_[Index(id)]; }
  [[nodiscard]] const MenuState& menu(MenuItem id) const { return menu_[Index(id)]; }
  [[nodiscard]] const std::string& Cell(int column, int row) const {
    return strip_.Cell(column, row);
  }
  [[nodiscard]] int SelectedRow() const { return strip_.selected_row; }
  // The column must lie between 0 and the last index of column_widths; the cast turns a negative
  // one into a huge index.
  [[nodiscard]] int ColumnWidth(int column) const {
    return strip_.column_widths[static_cast<std::size_t>(column)];
  }
  // Counts every property set that changed a value: a cheap stand-in for repaints.
  [[nodiscard]] long Changes() const { return changes_; }
  // True once the core asked the window to close; the driver then runs the close.
  bool TakeCloseRequest() { return std::exchange(close_requested_, false); }

  // The whole state as a JSON object keyed by component name.
  [[nodiscard]] std::string ComponentsJson() const;

 private:
  [[nodiscard]] int CharacterCount() const;
  // Works for enums whose values count up from 0 in the order of the matching name table.
  template <typename Id>
  static constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }
  // Both arguments must have the same type T. The comparison comes before the assignment, as
  // afterwards the two would be equal and no change would count.
  template <typename T>
  void Change(T& field, const T& value) {
    Count(field != value);
    field = value;
  }
  void Count(bool changed) { changes_ += changed ? 1 : 0; }

  PlatformLog& log_;
  StripState strip_;
  std::array<TimerState, kTimerNames.size()> timers_;
  std::array<MenuState, kMenuItemNames.size()> menu_;
  std::string edit_text_{design::kEditText};
  int edit_caret_ = 0;
  WindowRect window_{0, 0, 1280, 105};
  double scale_ = 1.0;
  bool close_requested_ = false;
  long changes_ = 0;
};

}  // namespace tachlyn
