// A view that takes every property and does nothing with it, as cheap as a view can be: what the
// benchmarks measure is the core, not the drawing.
#pragma once

#include <array>
#include <string>

#include "core/view.h"

namespace tachlyn {

// Keeps only visibility and timer settings, so that code reading them back gets what it last set.
// All other setters drop their values, and their getters, where there are any, return constants.
class NullView final : public View {
 public:
  void SetCaption(Label, std::string_view) override {}
  void SetFontColor(Label, Colour) override {}
  // The enum value is the index, unchecked: the values must run from 0 and stay below the size of
  // the matching name table.
  void SetVisible(Label l, bool v) override { labels_[static_cast<std::size_t>(l)] = v; }
  void SetVisible(Picture p, bool v) override { pictures_[static_cast<std::size_t>(p)] = v; }
  void SetVisible(Gauge g, bool v) override { gauges_[static_cast<std::size_t>(g)] = v; }
  [[nodiscard]] bool IsVisible(Label l) const override {
    return labels_[static_cast<std::size_t>(l)];
  }
  [[nodiscard]] bool IsVisible(Picture p) const override {
    return pictures_[static_cast<std::size_t>(p)];
  }
  [[nodiscard]] bool IsVisible(Gauge g) const override {
    return gauges_[static_cast<std::size_t>(g)];
  }
  void SetPicture(Picture, ImageList, int) override {}
  void SetProgress(Gauge, std::int64_t) override {}
  void SetBackColor(Gauge, Colour) override {}
  // No timer runs behind this. The interval and the enabled flag are only stored, and nothing here
  // ever calls back.
  void SetTimerInterval(Timer t, int ms) override { intervals_[static_cast<std::size_t>(t)] = ms; }
  void SetTimerEnabled(Timer t, bool e) override { enabled_[static_cast<std::size_t>(t)] = e; }
  [[nodiscard]] int TimerInterval(Timer t) const override {
    return intervals_[static_cast<std::size_t>(t)];
  }
  [[nodiscard]] bool TimerEnabled(Timer t) const override {
    return enabled_[static_cast<std::size_t>(t)];
  }
  void SetMenuCaption(MenuItem, std::string_view) override {}
  void SetMenuChecked(MenuItem, bool) override {}
  void SetCell(int, int, std::string_view) override {}
  void SetColumnWidth(int, int) override {}
  void SetSelectedRow(int) override {}
  void SetEditText(std::string_view) override {}
  // The same text whatever SetEditText was given, with the caret below always after its one
  // character.
  [[nodiscard]] std::string EditText() const override { return "4"; }
  [[nodiscard]] int EditCaret() const override { return 1; }
  void SetEditCaret(int) override {}
  void PlaceWindow(WindowRect) override {}
  // Always a value-initialised rectangle, even after PlaceWindow; the scale likewise stays 1.0
  // after SetScale.
  [[nodiscard]] WindowRect WindowPlace() const override { return {}; }
  void SetScale(double) override {}
  [[nodiscard]] double Scale() const override { return 1.0; }
  [[nodiscard]] double ScreenScale() const override { return 1.0; }
  void ProcessPendingEvents() override {}
  void RequestClose() override {}

 private:
  // Everything starts hidden, and every timer disabled with interval 0. The sizes come from the
  // name tables, so the arrays grow with them and storing a value never allocates.
  std::array<bool, kLabelNames.size()> labels_{};
  std::array<bool, kPictureNames.size()> pictures_{};
  std::array<bool, kGaugeNames.size()> gauges_{};
  std::array<int, kTimerNames.size()> intervals_{};
  std::array<bool, kTimerNames.size()> enabled_{};
};

}  // namespace tachlyn
