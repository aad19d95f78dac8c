// What the strip shows, as a value: every label, picture and gauge and the standings grid, from
// the window's design-time state on. Its setters keep the rules of the View port (a gauge clamps
// its progress, the grid ignores cells outside it) and tell whether the value changed. The
// second screen sends it as JSON: the whole state, or what changed between two states.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/components.h"

namespace tachlyn {

struct StripState {
  struct LabelState {
    std::string caption;
    bool visible = true;
    Colour font_colour = colours::kNavy;
    friend bool operator==(const LabelState&, const LabelState&) = default;
  };
  struct PictureState {
    bool visible = false;
    int image_list = -1;  // none loaded
    int index = -1;
    friend bool operator==(const PictureState&, const PictureState&) = default;
  };
  struct GaugeState {
    std::int64_t progress = 0;
    Colour back_colour = colours::kWindow;
    bool visible = true;
    friend bool operator==(const GaugeState&, const GaugeState&) = default;
  };
  using GridRow = std::array<std::string, kGridColumns>;

  StripState();  // the design-time state

  bool SetCaption(Label label, std::string_view text);
  bool SetFontColor(Label label, Colour colour);
  bool SetVisible(Label label, bool visible);
  bool SetVisible(Picture picture, bool visible);
  bool SetVisible(Gauge gauge, bool visible);
  bool SetPicture(Picture picture, ImageList list, int index);
  bool SetProgress(Gauge gauge, std::int64_t progress);
  bool SetBackColor(Gauge gauge, Colour colour);
  bool SetCell(int column, int row, std::string_view text);
  bool SetColumnWidth(int column, int pixels);
  bool SetSelectedRow(int row);

  [[nodiscard]] const LabelState& label(Label id) const;
  [[nodiscard]] const PictureState& picture(Picture id) const;
  [[nodiscard]] const GaugeState& gauge(Gauge id) const;
  [[nodiscard]] const std::string& Cell(int column, int row) const;

  std::array<LabelState, kLabelNames.size()> labels;
  std::array<PictureState, kPictureNames.size()> pictures;
  std::array<GaugeState, kGaugeNames.size()> gauges;
  std::array<GridRow, kGridRows> cells;  // cells[row][column]
  std::array<int, kGridColumns> column_widths{64, 64, 64, 64, 64, 64};
  int selected_row = 1;

  friend bool operator==(const StripState&, const StripState&) = default;
};

// The whole state as one JSON object: {"labels":{...},"pictures":{...},"gauges":{...},
// "grid":{"cells":[[column,row,"text"],...],"widths":[...],"selected":row}}, colours "#rrggbb".
std::string StateJson(const StripState& state);
// What differs from `before` in `after`, in the same shape with only the components, fields and
// cells that changed ("widths" whole when any width changed); empty when nothing differs.
std::string ChangeJson(const StripState& before, const StripState& after);

}  // namespace tachlyn
