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

// Sends the window a KeyPress or KeyRelease of the key, whatever window has the focus, and
// waits until the server has delivered it. Nothing is sent for a key the keyboard map lacks.
void SendKey(const Connection& x, Window window, std::uint8_t virtual_key, KeyEdge edge);

}  // namespace tachlyn::x11
