/*
 * Each setter here passes its arguments first to the window and then to the kept state, and hands
 * the state's answer to Note. Those answers gather in one flag until TakeChanged collects them.
 * Whoever polls the flag therefore learns that something changed, not what or how often, and reads
 * the state for the rest.
 */
#include "dashboard/mirror_view.h"

#include <utility>

namespace tachlyn {

void MirrorView::SetCaption(Label label, std::string_view text) {
  window_.SetCaption(label, text);
  Note(state_.SetCaption(label, text));
}
void MirrorView::SetFontColor(Label label, Colour colour) {
  window_.SetFontColor(label, colour);
  Note(state_.SetFontColor(label, colour));
}
void MirrorView::SetVisible(Label label, bool visible) {
  window_.SetVisible(label, visible);
  Note(state_.SetVisible(label, visible));
}
void MirrorView::SetVisible(Picture picture, bool visible) {
  window_.SetVisible(picture, visible);
  Note(state_.SetVisible(picture, visible));
}
void MirrorView::SetVisible(Gauge gauge, bool visible) {
  window_.SetVisible(gauge, visible);
  Note(state_.SetVisible(gauge, visible));
}
void MirrorView::SetPicture(Picture picture, ImageList list, int index) {
  window_.SetPicture(picture, list, index);
  Note(state_.SetPicture(picture, list, index));
}
// The progress is passed on as given to both sides; no clamping to the gauge's range happens here.
void MirrorView::SetProgress(Gauge gauge, std::int64_t progress) {
  window_.SetProgress(gauge, progress);
  Note(state_.SetProgress(gauge, progress));
}
void MirrorView::SetBackColor(Gauge gauge, Colour colour) {
  window_.SetBackColor(gauge, colour);
  Note(state_.SetBackColor(gauge, colour));
}
void MirrorView::SetCell(int column, int row, std::string_view text) {
  window_.SetCell(column, row, text);
  Note(state_.SetCell(column, row, text));
}
void MirrorView::SetColumnWidth(int column, int pixels) {
  window_.SetColumnWidth(column, pixels);
  Note(state_.SetColumnWidth(column, pixels));
}
void MirrorView::SetSelectedRow(int row) {
  window_.SetSelectedRow(row);
  Note(state_.SetSelectedRow(row));
}

// Reading and clearing are one step: after three changes the first call answers true and the
// second false.
bool MirrorView::TakeChanged() { return std::exchange(changed_, false); }

}  // namespace tachlyn
