/*
 * Keeps the stored ticks and the view's in step by sending each change through Set.
 */
#include "core/menu_ticks.h"

namespace tachlyn {

void MenuTicks::Tick(MenuItem item) {
  // Indexed by the item's value, so the table must keep the enum's order.
  const MenuEntry& entry = kMenuStructure[static_cast<std::size_t>(item)];
  if (entry.kind == MenuKind::Radio) {
    for (const MenuEntry& other : kMenuStructure) {
      if (other.item != item && other.kind == MenuKind::Radio && other.group == entry.group &&
          other.parent == entry.parent) {
        // Unticked before the new tick is set, so the group never shows two.
        Set(other.item, false);
      }
    }
  }
  Set(item, true);
}

void MenuTicks::Untick(MenuItem item) { Set(item, false); }

void MenuTicks::Set(MenuItem item, bool ticked) {
  ticked_[static_cast<std::size_t>(item)] = ticked;
  view_.SetMenuChecked(item, ticked);
}

}  // namespace tachlyn
