/*
 * Fonts are made on first request and kept for reuse, found again by their design and their pixel
 * height after scaling. For creates a font, selects it into a memory DC of its own and only then
 * reads its metrics there; Advance later measures in that same DC. Whether the seven-segment face
 * loaded decides both the height asked for and how blanks are painted.
 */
#include "dashboard/win32/dash_fonts.h"

#include <algorithm>

#include "core/strip_scale.h"
#include "core/win32/wide_text.h"
#include "dashboard/form1_design.h"
#include "dashboard/win32/artwork.h"

namespace tachlyn::win32 {
namespace {

// The resource name of DSEG7 Classic Bold (resources/fonts) in the program's resources.
constexpr const wchar_t* kSevenSegmentResource = L"SEVEN_SEGMENT";

UniqueFontResource LoadSevenSegmentFace() {
  const std::span<const std::byte> file = ResourceBytes(kSevenSegmentResource);
  // A null result makes SevenSegmentLoaded false, and For then uses the design's pixel size
  // unadjusted.
  if (file.empty()) return nullptr;
  DWORD faces = 0;
  // The system copies the face; the resource's bytes are only read.
  return UniqueFontResource(AddFontMemResourceEx(const_cast<std::byte*>(file.data()),
                                                 static_cast<DWORD>(file.size()), nullptr, &faces));
}

bool IsSevenSegment(const layout::FontDesign& design) {
  return Narrow(design.family) == design::kSevenSegmentFamily;
}

}  // namespace

int DashFont::Advance(std::wstring_view text) const {
  SIZE size{};
  GetTextExtentPoint32W(measure.get(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

std::wstring DashFont::Painted(std::wstring_view text) const {
  std::wstring painted(text);
  // One character replaces one, so the length stays the same; without the loaded face, blanks stay
  // blanks.
  if (seven_segment)
    std::replace(painted.begin(), painted.end(), L' ', static_cast<wchar_t>(design::kUnlitDigit));
  return painted;
}

DashFonts::DashFonts() : seven_segment_(LoadSevenSegmentFace()) {}

const DashFont& DashFonts::For(const layout::FontDesign& design, double scale) {
  const bool seven_segment = IsSevenSegment(design);
  const int design_height = seven_segment && SevenSegmentLoaded()
                                ? design.pixel_size * design::kSevenSegmentPercent / 100
                                : design.pixel_size;
  const int height = ScaledFontPixels(design_height, scale);
  // The height is compared after scaling, so two scales that give the same height share one font.
  const auto found =
      std::find_if(fonts_.begin(), fonts_.end(), [&design, height](const auto& entry) {
        return entry->design == design && entry->height == height;
      });
  if (found != fonts_.end()) return (*found)->font;

  const std::wstring face =
      seven_segment ? Widen(design::kSevenSegmentFace) : std::wstring(design.family);
  // Each entry has its own allocation, so references already handed out stay valid when the vector
  // grows.
  auto entry = std::make_unique<Entry>(Entry{design, height, {}});
  DashFont& font = entry->font;
  // A negative height asks for the character height without internal leading.
  font.handle.reset(CreateFontW(-height, 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                ANTIALIASED_QUALITY, DEFAULT_PITCH, face.c_str()));
  font.measure = CreateMemoryDc();
  SelectObject(font.measure.get(), font.handle.get());
  font.seven_segment = seven_segment && SevenSegmentLoaded();
  TEXTMETRICW metrics{};
  GetTextMetricsW(font.measure.get(), &metrics);
  font.height = metrics.tmHeight;
  font.ascent = metrics.tmAscent;
  // Needs the font selected above; this is the width of a real blank, not of an unlit digit.
  font.blank_width = font.Advance(L" ");
  fonts_.push_back(std::move(entry));
  return font;
}

}  // namespace tachlyn::win32
