/*
 * Keeps a gauge's progress, back colour and scaled box, and paints them as three solid fills, the
 * later ones over the earlier. The width of the last comes from FilledWidth, which builds on
 * PercentDone.
 */
#include "dashboard/win32/dash_gauge.h"

#include <algorithm>
#include <utility>

#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {
namespace {

constexpr Colour kBorderColour = 0x404040;

}  // namespace

bool DashGauge::SetProgress(std::int64_t progress) {
  // Clamped in 64 bits before the cast, so a huge value cannot wrap; a move further past a limit
  // already reached answers false.
  const auto clamped =
      static_cast<int>(std::clamp<std::int64_t>(progress, design_.minimum, design_.maximum));
  return std::exchange(progress_, clamped) != clamped;
}

bool DashGauge::SetBackColour(Colour colour) {
  return std::exchange(back_colour_, colour) != colour;
}

bool DashGauge::SetVisible(bool visible) { return std::exchange(visible_, visible) != visible; }

void DashGauge::SetScale(double scale) {
  box_ = layout::Scaled(design_.box, scale);
  border_ = std::max(kBorder, ScaledPixels(kBorder, scale));
}

int DashGauge::PercentDone() const {
  // An empty range would otherwise divide by zero.
  if (design_.maximum == design_.minimum) return 0;
  return static_cast<int>(static_cast<std::int64_t>(progress_ - design_.minimum) * 100 /
                          (design_.maximum - design_.minimum));
}

int DashGauge::FilledWidth() const {
  // A box 200 wide with a border of 1 leaves 198 inside, of which 33 percent fills 65.
  const int inner = std::max(0, box_.width - 2 * border_);
  return inner * PercentDone() / 100;
}

void DashGauge::Paint(HDC dc) const {
  const RECT box = ToRect(box_);
  const RECT inner{box.left + border_, box.top + border_, box.right - border_,
                   box.bottom - border_};
  FillSolid(dc, box, kBorderColour);
  FillSolid(dc, inner, back_colour_);
  FillSolid(dc, {inner.left, inner.top, inner.left + FilledWidth(), inner.bottom}, design_.fore);
}

}  // namespace tachlyn::win32
