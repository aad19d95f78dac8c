// The View port on the Qt window Form1. Every component is looked up once by its object name;
// a value equal to the one shown is not set again, so an unchanged component is never repainted
// and an unchanged caption costs no conversion.
#pragma once

#include <array>
#include <string>

#include "core/view.h"

// The class holds these types only by pointer or reference, so their names are enough here and the
// full Qt headers are not needed.
class QAction;
class QTableWidget;
class QTimer;

namespace tachlyn {

class DashGauge;
class DashLabel;
class DashPicture;
class Form1Window;
class HotkeyEdit;

class QtView final : public View {
 public:
  // `toolkit_factor` is the scale the user asked Qt for (TakeOverToolkitScaling), a part of the
  // screen's scale.
  explicit QtView(Form1Window& window, double toolkit_factor = 1.0);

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
  void SetScale(double scale) override;
  [[nodiscard]] double Scale() const override;
  [[nodiscard]] double ScreenScale() const override;
  void ProcessPendingEvents() override;
  void RequestClose() override;

 private:
  struct PictureSource {
    int list = -1;  // none loaded
    int index = -1;
  };
  // The enumerator's value is the array position, so each enumeration must count from 0 without
  // gaps and stay below the size of its name table, which gives the arrays their length.
  template <typename Id>
  static constexpr std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
  }

  Form1Window& window_;
  double toolkit_factor_;
  // The component pointers start null, and this class declares no destructor that would delete
  // them.
  std::array<DashLabel*, kLabelNames.size()> labels_{};
  // Kept in the form SetCaption receives, so a new text can be compared before any conversion to a
  // QString.
  std::array<std::string, kLabelNames.size()> captions_;
  std::array<DashPicture*, kPictureNames.size()> pictures_{};
  // Both fields start at -1, so a component without a picture differs from every real list and
  // index.
  std::array<PictureSource, kPictureNames.size()> picture_sources_{};
  std::array<DashGauge*, kGaugeNames.size()> gauges_{};
  std::array<QTimer*, kTimerNames.size()> timers_{};
  std::array<QAction*, kMenuItemNames.size()> menu_items_{};
  std::array<std::string, kMenuItemNames.size()> menu_captions_;
  QTableWidget* grid_ = nullptr;
  // Indexed cells_[row][column], the reverse of SetCell's argument order: column 2 of row 1 is
  // cells_[1][2].
  std::array<std::array<std::string, kGridColumns>, kGridRows> cells_;
  HotkeyEdit* edit_ = nullptr;
};

}  // namespace tachlyn
