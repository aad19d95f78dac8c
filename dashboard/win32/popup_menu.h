// The popup menu PopupMenu1, built from the menu structure of the core: commands, submenus,
// separators, radio items and check items. It shows the captions and ticks exactly as they
// were set; picking an item never ticks anything by itself.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/components.h"
#include "dashboard/win32/artwork.h"
#include "dashboard/win32/gdi.h"

namespace tachlyn::win32 {

class PopupMenu {
 public:
  explicit PopupMenu(const Bitmap& language_flags);

  // Each setter answers whether the value changed.
  bool SetCaption(MenuItem item, std::string_view utf8);
  bool SetChecked(MenuItem item, bool checked);

  [[nodiscard]] const std::string& Caption(MenuItem item) const { return Entry(item).caption; }
  [[nodiscard]] bool Checked(MenuItem item) const { return Entry(item).checked; }
  [[nodiscard]] HMENU Handle() const { return menu_.get(); }
  // The item's menu and place in it, as the system shows it.
  [[nodiscard]] HMENU Holder(MenuItem item) const { return Entry(item).holder; }
  [[nodiscard]] UINT Position(MenuItem item) const { return Entry(item).position; }

  // Opens the menu at a screen point and waits for a pick; the item picked, if any.
  std::optional<MenuItem> Track(HWND owner, POINT screen) const;

 private:
  struct Item {
    HMENU holder = nullptr;
    UINT position = 0;
    std::string caption;
    bool checked = false;
  };
  [[nodiscard]] const Item& Entry(MenuItem item) const {
    return items_[static_cast<std::size_t>(item)];
  }
  Item& Entry(MenuItem item) { return items_[static_cast<std::size_t>(item)]; }

  UniqueMenu menu_;
  std::array<Item, kMenuItemNames.size()> items_;
};

}  // namespace tachlyn::win32
