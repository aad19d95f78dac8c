// Key presses of Windows virtual-key codes, delivered to another program's window as X key
// events of the matching key.
#pragma once

#include <X11/X.h>

#include <cstdint>
#include <optional>

#include "desktop/x11/connection.h"

namespace tachlyn::x11 {

// The X keysym of the key a virtual-key code names: letters (as their unshifted keysym),
// digits, and the Windows-1252 codes of Ö (0xD6) and Ä (0xC4). Nothing for other codes.
std::optional<KeySym> KeysymOfVirtualKey(std::uint8_t virtual_key);

enum class KeyEdge { Down, Up };

// Presses and lets go of keys in another program's window as the keyboard does. A program run by
// Wine takes only real key events, and only in the window that has the keyboard, so the window
// is given the keyboard first (once the keys held on the strip, the Return that chose a menu
// item say, have been let go, lest their key-up reach it) and the key goes through the XTest
// extension. A key held down does not repeat: the window gets one key-down until its key-up.
// Where the window does not take the keyboard in time, or the server lacks XTest, the window gets
// a synthetic event of the key instead, which most X11 programs take.
class KeyPresser {
 public:
  explicit KeyPresser(const Connection& x);
  ~KeyPresser();
  KeyPresser(const KeyPresser&) = delete;
  KeyPresser& operator=(const KeyPresser&) = delete;

  // Nothing is sent for a key the keyboard map lacks.
  void Send(Window window, std::uint8_t virtual_key, KeyEdge edge);
  // Waits, a second at most, until no key is held on the keyboard but the one this program holds
  // down: the keyboard goes to another window only after the key that made it go was let go.
  void WaitUntilKeysLetGo() const;

 private:
  void Press(KeyCode keycode);
  void Release();  // of the held key

  const Connection& x_;
  bool has_xtest_ = false;
  std::optional<KeyCode> held_;       // the key this program holds down
  bool repeat_switched_off_ = false;  // for the held key, by this program
};

}  // namespace tachlyn::x11
