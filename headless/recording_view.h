// A view that keeps every property the core sets, starting from the window's design-time state,
// so that tests and the headless driver can read what the dashboard would show.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/view.h"
#include "dashboard/form1_design.h"
#include "headless/platform_log.h"

namespace tachlyn {

class RecordingView final : public View {
 public:
  struct LabelState {
    std::string caption;
    bool visible = true;
    Colour font_colour = colours::kNavy;
  };
  struct PictureState {
    bool visible = false;
    int image_list = -1;  // none loaded
    int index = -1;
  };
  struct GaugeState {
    std::int64_t progress = 0;
    Colour back_colour = colours::kWindow;
    bool visible = true;
  };
  struct TimerState {
    int interval = 0;
    bool enabled = false;
  };
  struct MenuState {
    std::string caption;
    bool checked = false;
  };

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
  void ProcessPendingEvents() override {}
  void RequestClose() override { close_requested_ = true; }

  // Read access for tests and the dump.
  [[nodiscard]] const LabelState& label(Label id) const { return labels_[Index(id)]; }
  [[nodiscard]] const std::string& Caption(Label id) const { return label(id).caption; }
  [[nodiscard]] const PictureState& picture(Picture id) const { return pictures_[Index(id)]; }
  [[nodiscard]] const GaugeState& gauge(Gauge id) const { return gauges_[Index(id)]; }
  [[nodiscard]] const TimerState& timer(Timer id) const { return timers_[Index(id)]; }
  [[nodiscard]] const MenuState& menu(MenuItem id) const { return menu_[Index(id)]; }
  [[nodiscard]] const std::string& Cell(int column, int row) const {
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  [[nodiscard]] int SelectedRow() const { return selected_row_; }
  [[nodiscard]] int ColumnWidth(int column) const {
    return column_widths_[static_cast<std::size_t>(column)];
  }
  // Counts every property set that changed a value: a cheap stand-in for repaints.
  [[nodiscard]] long Changes() const { return changes_; }
  // True once the core asked the window to close; the driver then runs the close.
  bool TakeCloseRequest() { return std::exchange(close_requested_, false); }

  // The whole state as a JSON object keyed by component name.
  [[nodiscard]] std::string ComponentsJson() const;

 private:
  [[nodiscard]] int CharacterCount() const;
  template <typename Id>
  static constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }
  template <typename T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ++changes_;
  }

  PlatformLog& log_;
  std::array<LabelState, kLabelNames.size()> labels_;
  std::array<PictureState, kPictureNames.size()> pictures_;
  std::array<GaugeState, kGaugeNames.size()> gauges_;
  std::array<TimerState, kTimerNames.size()> timers_;
  std::array<MenuState, kMenuItemNames.size()> menu_;
  std::array<std::array<std::string, kGridColumns>, kGridRows> cells_;
  std::array<int, kGridColumns> column_widths_{64, 64, 64, 64, 64, 64};
  int selected_row_ = 1;
  std::string edit_text_{design::kEditText};
  int edit_caret_ = 0;
  WindowRect window_{0, 0, 1280, 105};
  bool close_requested_ = false;
  long changes_ = 0;
};

}  // namespace tachlyn
