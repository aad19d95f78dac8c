/*
 * Turns a virtual-key code into a keysym, then into a keycode of the current keyboard map, and
 * sends the window a synthetic event with it. A closed connection, an unknown code or a keysym
 * without a keycode ends the call before anything is sent.
 */
#include "desktop/x11/keys.h"

#include <X11/keysym.h>

namespace tachlyn::x11 {
namespace {

constexpr std::uint8_t kVirtualKeyOUmlaut = 0xD6;
constexpr std::uint8_t kVirtualKeyAUmlaut = 0xC4;

}  // namespace

std::optional<KeySym> KeysymOfVirtualKey(std::uint8_t virtual_key) {
  if (virtual_key >= '0' && virtual_key <= '9') return XK_0 + (virtual_key - '0');
  // 'C' lies 2 past 'A', so it gives XK_a + 2, which is XK_c.
  if (virtual_key >= 'A' && virtual_key <= 'Z') return XK_a + (virtual_key - 'A');
  if (virtual_key == kVirtualKeyOUmlaut) return XK_Odiaeresis;
  if (virtual_key == kVirtualKeyAUmlaut) return XK_Adiaeresis;
  return std::nullopt;
}

void SendKey(const Connection& x, Window window, std::uint8_t virtual_key, KeyEdge edge) {
  if (!x) return;
  const auto keysym = KeysymOfVirtualKey(virtual_key);
  if (!keysym) return;
  // Map changes still in the queue must be taken in before the lookup, or the keycode could belong
  // to the old layout.
  x.ProcessPendingEvents();
  const KeyCode keycode = XKeysymToKeycode(x.display(), *keysym);
  if (keycode == 0) return;

  // The destructor syncs after the send below, so an error for a vanished window still reaches
  // this trap.
  const ErrorTrap trap(x.display());
  XEvent event{};
  XKeyEvent& key = event.xkey;
  key.type = edge == KeyEdge::Down ? KeyPress : KeyRelease;
  key.display = x.display();
  key.window = window;
  key.root = x.root();
  key.subwindow = None;
  key.time = CurrentTime;
  key.x = key.y = key.x_root = key.y_root = 1;
  key.state = 0;  // no modifier: the key itself, as a virtual-key code names it
  key.keycode = keycode;
  key.same_screen = True;
  XSendEvent(x.display(), window, False, edge == KeyEdge::Down ? KeyPressMask : KeyReleaseMask,
             &event);
}

}  // namespace tachlyn::x11
