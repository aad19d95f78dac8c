/*
 * Holds the strip's contents as a plain value and writes them as JSON. The constructor fills in
 * the design-time state, and each setter stores a value and returns whether it differed. StateJson
 * and ChangeJson share one path: Json calls KindJson for each kind of component, which calls that
 * kind's writer, and ObjectWriter::Field decides whether a member appears. A null `before` runs
 * through this whole path and means that nothing is left out for being unchanged.
 */
#include "dashboard/strip_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/json.h"
#include "dashboard/form1_design.h"

namespace tachlyn {
namespace {

// Turns an enumerator into its position in the component and design arrays, which must therefore
// follow the order of the enumeration.
template <typename Id>
constexpr std::size_t Index(Id id) {
  return static_cast<std::size_t>(id);
}

bool InGrid(int column, int row) {
  return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
}

// Returns true only when the value differed, which is what the setters report to their callers.
template <typename T, typename V>
bool Change(T& field, const V& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// "#rrggbb" of a colour word 0x00BBGGRR.
std::string ColourJson(Colour colour) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string out = "\"#";
  // The lowest byte is red, so it is written first: 0x00112233 gives 33, 22, 11 and so "#332211".
  for (const int shift : {0, 8, 16}) {
    const unsigned byte = (colour >> shift) & 0xFFU;
    // The upper four bits give the first hex digit and the lower four the second: 0x3A becomes
    // "3a".
    out += kHex[byte >> 4];
    out += kHex[byte & 0xFU];
  }
  return out + "\"";
}

std::string BoolJson(bool value) { return value ? "true" : "false"; }
// A generic lambda, so one formatter serves the int fields and the 64-bit progress.
constexpr auto kNumberJson = [](auto number) { return std::to_string(number); };
constexpr auto kTextJson = [](const std::string& text) { return json::Quote(text); };

// A JSON object written member by member. Writing against a `before` state, a member is written
// only when its value differs; without one, every member is written.
class ObjectWriter {
 public:
  // The member `field` of `after`, unless `before` has the same value.
  template <typename S, typename T, typename Format>
  void Field(std::string_view name, const S* before, const S& after, T S::*field, Format format) {
    // The pointer to member reads the same field from both states, so the comparison and the
    // output cannot refer to different fields.
    if (before != nullptr && before->*field == after.*field) return;
    Member(name, format(after.*field));
  }
  // Takes a value that is already JSON; only the name is quoted here.
  void Member(std::string_view name, const std::string& value) {
    // The first member opens the object and later ones add a comma. The closing brace is left to
    // Text, so body_ stays open for more members and is empty exactly when nothing was written.
    body_ += body_.empty() ? "{" : ",";
    body_ += json::Quote(name) + ":" + value;
  }
  // Adds a nested object when it has any member.
  void Nested(std::string_view name, const ObjectWriter& inner) {
    // Leaving out empty objects keeps unchanged components, and whole kinds without changes, out
    // of the change message.
    if (!inner.Empty()) Member(name, inner.Text());
  }
  [[nodiscard]] bool Empty() const { return body_.empty(); }
  [[nodiscard]] std::string Text() const { return body_.empty() ? "{}" : body_ + "}"; }

 private:
  std::string body_;
};

// The fields of one component of each kind; `before` is null for the whole state.
ObjectWriter LabelJson(const StripState::LabelState* before, const StripState::LabelState& after) {
  ObjectWriter out;
  out.Field("text", before, after, &StripState::LabelState::caption, kTextJson);
  out.Field("colour", before, after, &StripState::LabelState::font_colour, ColourJson);
  out.Field("visible", before, after, &StripState::LabelState::visible, BoolJson);
  return out;
}

ObjectWriter PictureJson(const StripState::PictureState* before,
                         const StripState::PictureState& after) {
  ObjectWriter out;
  out.Field("visible", before, after, &StripState::PictureState::visible, BoolJson);
  // The stored -1 is not an ImageList value, so it must not reach the cast and Name below.
  if (after.image_list < 0) return out;  // no picture loaded yet
  out.Field("list", before, after, &StripState::PictureState::image_list,
            [](int list) { return json::Quote(Name(static_cast<ImageList>(list))); });
  out.Field("index", before, after, &StripState::PictureState::index, kNumberJson);
  return out;
}

ObjectWriter GaugeJson(const StripState::GaugeState* before, const StripState::GaugeState& after) {
  ObjectWriter out;
  out.Field("progress", before, after, &StripState::GaugeState::progress, kNumberJson);
  out.Field("colour", before, after, &StripState::GaugeState::back_colour, ColourJson);
  out.Field("visible", before, after, &StripState::GaugeState::visible, BoolJson);
  return out;
}

// One object per component of a kind, holding the fields `write` gives it.
template <typename Id, std::size_t N, typename State, typename Write>
ObjectWriter KindJson(const std::array<Id, N>& ids, const StripState* before,
                      const StripState& after, std::array<State, N> StripState::*components,
                      Write write) {
  ObjectWriter out;
  for (const Id id : ids) {
    const std::size_t i = Index(id);
    // Null is passed on as null rather than indexed, so the component's writer also emits all its
    // fields. Otherwise both states supply the component at the same position.
    out.Nested(Name(id), write(before == nullptr ? nullptr : &(before->*components)[i],
                               (after.*components)[i]));
  }
  return out;
}

ObjectWriter GridJson(const StripState* before, const StripState& after) {
  ObjectWriter out;
  std::string cells;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const std::string& text = after.Cell(column, row);
      // Without a `before` state empty cells are written too, so the receiver gets the full grid.
      if (before != nullptr && before->Cell(column, row) == text) continue;
      cells += cells.empty() ? "[" : ",";
      // Each cell carries its own position, because a change may list only a few: "AB" in column 2
      // of row 1 becomes [2,1,"AB"].
      cells += "[" + kNumberJson(column) + "," + kNumberJson(row) + "," + kTextJson(text) + "]";
    }
  }
  // The closing bracket is added only when a cell was written; otherwise the member is omitted.
  if (!cells.empty()) out.Member("cells", cells + "]");
  // The array is compared and written as one value, so one new width sends all of them; the
  // initial state gives [64,64,64,64,64,64].
  out.Field("widths", before, after, &StripState::column_widths,
            [](const std::array<int, kGridColumns>& widths) {
              std::string text;
              for (const int width : widths)
                text += (text.empty() ? "[" : ",") + kNumberJson(width);
              return text + "]";
            });
  out.Field("selected", before, after, &StripState::selected_row, kNumberJson);
  return out;
}

std::string Json(const StripState* before, const StripState& after) {
  ObjectWriter out;
  out.Nested("labels", KindJson(kAllLabels, before, after, &StripState::labels, LabelJson));
  out.Nested("pictures", KindJson(kAllPictures, before, after, &StripState::pictures, PictureJson));
  out.Nested("gauges", KindJson(kAllGauges, before, after, &StripState::gauges, GaugeJson));
  out.Nested("grid", GridJson(before, after));
  return out.Text();
}

}  // namespace

StripState::StripState() {
  for (const Label id : kAllLabels) {
    const design::LabelDesign& d = design::kLabels[Index(id)];
    // The braces fill the fields by position, so this order must match the declaration of
    // LabelState; the same holds for GaugeState below.
    labels[Index(id)] = {std::string(d.caption), d.visible, d.font_colour};
  }
  // Pictures start hidden by default, so only the visible ones need setting.
  for (const Picture id : design::kVisiblePictures)
    pictures[Index(id)].visible = true;
  for (const Gauge id : kAllGauges) {
    const design::GaugeDesign& d = design::kGauges[Index(id)];
    // Starts at the gauge's minimum, which lies within the range SetProgress keeps.
    gauges[Index(id)] = {d.minimum, colours::kWindow, d.visible};
  }
}

bool StripState::SetCaption(Label label, std::string_view text) {
  std::string& caption = labels[Index(label)].caption;
  if (caption == text) return false;
  caption.assign(text);
  return true;
}
bool StripState::SetFontColor(Label label, Colour colour) {
  return Change(labels[Index(label)].font_colour, colour);
}
bool StripState::SetVisible(Label label, bool visible) {
  return Change(labels[Index(label)].visible, visible);
}
bool StripState::SetVisible(Picture picture, bool visible) {
  return Change(pictures[Index(picture)].visible, visible);
}
bool StripState::SetVisible(Gauge gauge, bool visible) {
  return Change(gauges[Index(gauge)].visible, visible);
}
bool StripState::SetPicture(Picture picture, ImageList list, int index) {
  PictureState& state = pictures[Index(picture)];
  const bool list_changed = Change(state.image_list, static_cast<int>(list));
  // Change must stand before the ||. With list_changed first, a new list would short-circuit the
  // expression and the old index would stay.
  return Change(state.index, index) || list_changed;
}
bool StripState::SetProgress(Gauge gauge, std::int64_t progress) {
  const design::GaugeDesign& d = design::kGauges[Index(gauge)];
  return Change(gauges[Index(gauge)].progress,
                std::clamp<std::int64_t>(progress, d.minimum, d.maximum));
}
bool StripState::SetBackColor(Gauge gauge, Colour colour) {
  return Change(gauges[Index(gauge)].back_colour, colour);
}
bool StripState::SetCell(int column, int row, std::string_view text) {
  // A cell outside the grid is ignored and reported as unchanged.
  if (!InGrid(column, row)) return false;
  std::string& cell = cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  if (cell == text) return false;
  cell.assign(text);
  return true;
}
bool StripState::SetColumnWidth(int column, int pixels) {
  // Row 0 always passes, so only the column is tested.
  if (!InGrid(column, 0)) return false;
  return Change(column_widths[static_cast<std::size_t>(column)], pixels);
}
bool StripState::SetSelectedRow(int row) { return Change(selected_row, row); }

const StripState::LabelState& StripState::label(Label id) const { return labels[Index(id)]; }
const StripState::PictureState& StripState::picture(Picture id) const {
  return pictures[Index(id)];
}
const StripState::GaugeState& StripState::gauge(Gauge id) const { return gauges[Index(id)]; }
// Unlike SetCell, this does not check its arguments: the caller must pass a column and row inside
// the grid.
const std::string& StripState::Cell(int column, int row) const {
  return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string StateJson(const StripState& state) { return Json(nullptr, state); }

std::string ChangeJson(const StripState& before, const StripState& after) {
  // Returns an empty string rather than "{}", so the caller can tell that there is nothing to
  // send.
  if (before == after) return {};
  return Json(&before, after);
}

}  // namespace tachlyn
