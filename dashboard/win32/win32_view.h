// The View port on the Win32 window Form1. Each setter changes one component of the window;
// a value equal to the one shown changes nothing and repaints nothing.
#pragma once

#include "core/view.h"

namespace tachlyn {

// Declared only, as a reference needs no more; users of this header are spared the window's own.
class Win32Form1Window;

// Reads go to the window as well, so what the user has changed, such as the edit text, is seen at
// the next call.
class Win32View final : public View {
 public:
  // The window is referred to, not owned, and has to outlive the view.
  explicit Win32View(Win32Form1Window& window) : window_(window) {}

  void SetCaption(Label label, std::string_view text) override;
  void SetFontColor(Label label, Colour colour) override;
  void SetVisible(Label label, bool visible) override;
  void SetVisible(Picture picture, bool visible) override;
  void SetVisible(Gauge gauge, bool visible) override;
  [[nodiscard]] bool IsVisible(Label label) const override;
  [[nodiscard]] bool IsVisible(Picture picture) const override;
  [[nodiscard]] bool IsVisible(Gauge gauge) const override;
  // An index outside the image list, such as -1 or the list's size, leaves the picture unchanged.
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
  // The end of the selection when there is one, counted in UTF-16 units, not in bytes of EditText.
  [[nodiscard]] int EditCaret() const override;
  void SetEditCaret(int position) override;
  void PlaceWindow(WindowRect rect) override;
  [[nodiscard]] WindowRect WindowPlace() const override;
  void SetScale(double scale) override;
  [[nodiscard]] double Scale() const override;
  [[nodiscard]] double ScreenScale() const override;
  // Handlers of the dispatched messages run inside this call, so the window's state may have
  // changed when it returns.
  void ProcessPendingEvents() override;
  void RequestClose() override;

 private:
  Win32Form1Window& window_;
};

}  // namespace tachlyn
