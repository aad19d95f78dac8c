#include "dashboard/win32/popup_menu.h"

#include "core/win32/wide_text.h"

namespace tachlyn::win32 {
namespace {

// Command ids start above 0, which TrackPopupMenu answers when nothing was picked.
constexpr UINT kFirstCommand = 1;

UINT CommandOf(MenuItem item) { return kFirstCommand + static_cast<UINT>(item); }

}  // namespace

// A submenu's own menu is owned by the menu that holds it, so destroying the popup menu
// destroys all of them.
PopupMenu::PopupMenu(const Bitmap& language_flags) : menu_(CreatePopupMenu()) {
  // The picture of SpracheLanguage1 takes the place of the tick, which a submenu never shows.
  MENUINFO style{};
  style.cbSize = sizeof(style);
  style.fMask = MIM_STYLE;
  style.dwStyle = MNS_CHECKORBMP;
  SetMenuInfo(menu_.get(), &style);
  std::array<HMENU, kMenuItemNames.size()> submenus{};
  std::array<UINT, kMenuItemNames.size()> counts{};  // entries of each submenu so far
  UINT top_level = 0;
  for (const MenuEntry& entry : kMenuStructure) {
    const auto parent = static_cast<std::size_t>(entry.parent);
    HMENU holder = entry.parent < 0 ? menu_.get() : submenus[parent];
    UINT& count = entry.parent < 0 ? top_level : counts[parent];
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.wID = CommandOf(entry.item);
    info.dwTypeData = const_cast<wchar_t*>(L"");
    switch (entry.kind) {
      case MenuKind::Separator:
        info.fMask = MIIM_FTYPE | MIIM_ID;
        info.fType = MFT_SEPARATOR;
        break;
      case MenuKind::Submenu:
        submenus[static_cast<std::size_t>(entry.item)] = CreatePopupMenu();
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = submenus[static_cast<std::size_t>(entry.item)];
        break;
      case MenuKind::Radio:
        info.fType = MFT_RADIOCHECK;
        break;
      case MenuKind::Command:
      case MenuKind::Check:
        break;
    }
    if (entry.item == MenuItem::SpracheLanguage1 && language_flags.handle) {
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = language_flags.handle.get();
    }
    InsertMenuItemW(holder, count, TRUE, &info);
    Entry(entry.item) = {holder, count, {}, false};
    ++count;
  }
}

bool PopupMenu::SetCaption(MenuItem item, std::string_view utf8) {
  Item& entry = Entry(item);
  if (entry.caption == utf8) return false;
  entry.caption.assign(utf8);
  std::wstring text = Widen(utf8);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  info.dwTypeData = text.data();
  SetMenuItemInfoW(entry.holder, entry.position, TRUE, &info);
  return true;
}

bool PopupMenu::SetChecked(MenuItem item, bool checked) {
  Item& entry = Entry(item);
  if (entry.checked == checked) return false;
  entry.checked = checked;
  CheckMenuItem(entry.holder, entry.position,
                MF_BYPOSITION | static_cast<UINT>(checked ? MF_CHECKED : MF_UNCHECKED));
  return true;
}

// The pick is answered, not sent as WM_COMMAND; the owner is told that the menu's loop starts
// (WM_ENTERMENULOOP), as for any other menu.
std::optional<MenuItem> PopupMenu::Track(HWND owner, POINT screen) const {
  const auto picked = static_cast<UINT>(TrackPopupMenu(menu_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                       screen.x, screen.y, 0, owner, nullptr));
  if (picked < kFirstCommand || picked >= kFirstCommand + kMenuItemNames.size()) return {};
  return static_cast<MenuItem>(picked - kFirstCommand);
}

}  // namespace tachlyn::win32
