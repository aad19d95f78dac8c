// The bilingual captions of the popup menu and the handlers of its language, start and quit
// settings.
#pragma once

#include <array>
#include <optional>

#include "core/context.h"
#include "core/strip_scale.h"

namespace tachlyn {

// The items of the Size submenu and the strip sizes they choose, in the order of kStripSizes.
struct SizeItem {
  MenuItem item;
  StripSize size;
};
inline constexpr std::array<SizeItem, kStripSizes.size()> kSizeItems = {{
    {MenuItem::SizeAuto1, StripSize::Auto},
    {MenuItem::Size100percent1, StripSize::Percent100},
    {MenuItem::Size125percent1, StripSize::Percent125},
    {MenuItem::Size150percent1, StripSize::Percent150},
    {MenuItem::Size200percent1, StripSize::Percent200},
}};

// The size an item of the Size submenu chooses; none for any other item.
[[nodiscard]] constexpr std::optional<StripSize> SizeChosenBy(MenuItem item) {
  for (const SizeItem& entry : kSizeItems) {
    if (entry.item == item) return entry.size;
  }
  return std::nullopt;
}
[[nodiscard]] constexpr MenuItem SizeItemFor(StripSize size) {
  for (const SizeItem& entry : kSizeItems) {
    if (entry.size == size) return entry.item;
  }
  return MenuItem::SizeAuto1;
}

class Menu {
 public:
  explicit Menu(Context& context) : context_(context) {}

  // Every caption for the current Language, then Quit1's caption after the ticked quit item.
  void ApplyLanguage();
  // Quit1 shows the caption of the ticked quit item, so that it says what quitting will do.
  void ShowQuitCaption();

  void English1Click();
  void German1Click();
  void erminatebothLFSandTachlyn1Click();
  void erminateonlyTachlyn1Click();
  void StartLFSatTachlynstart1Click();
  void StartonlyTachlyn1Click();

 private:
  Context& context_;
};

}  // namespace tachlyn
