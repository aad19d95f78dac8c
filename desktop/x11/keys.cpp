#include "desktop/x11/keys.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <thread>

#include "desktop/x11/windows.h"

namespace tachlyn::x11 {
namespace {

constexpr std::uint8_t kVirtualKeyOUmlaut = 0xD6;
constexpr std::uint8_t kVirtualKeyAUmlaut = 0xC4;

// How long a key waits for the keys held on the strip to be let go, and then for the window to
// take the keyboard: a moment for a user, and nothing the strip waits for when all goes well.
constexpr auto kLongestWait = std::chrono::milliseconds(1000);
constexpr auto kPoll = std::chrono::milliseconds(10);

template <typename Condition>
bool WaitFor(const Condition& holds) {
  for (auto waited = std::chrono::milliseconds(0); waited < kLongestWait; waited += kPoll) {
    if (holds()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return holds();
}

// Whether the keyboard's focus lies in the window or in one of its descendants.
bool HasFocus(const Connection& x, Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(x.display(), &focus, &revert);
  while (focus != None && focus != PointerRoot && focus != x.root()) {
    if (focus == window) return true;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x.display(), focus, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    focus = parent;
  }
  return false;
}

// Whether any key but `except` is held down on the keyboard.
bool KeysHeld(const Connection& x, std::optional<KeyCode> except) {
  std::array<char, 32> keys{};
  XQueryKeymap(x.display(), keys.data());
  if (except) keys[*except / 8] = static_cast<char>(keys[*except / 8] & ~(1 << (*except % 8)));
  for (const char byte : keys) {
    if (byte != 0) return true;
  }
  return false;
}

bool RepeatsNow(const Connection& x, KeyCode keycode) {
  XKeyboardState state{};
  XGetKeyboardControl(x.display(), &state);
  return (static_cast<unsigned char>(state.auto_repeats[keycode / 8]) & (1U << (keycode % 8))) != 0;
}

void SetRepeat(const Connection& x, KeyCode keycode, int mode) {
  XKeyboardControl control{};
  control.key = keycode;
  control.auto_repeat_mode = mode;
  XChangeKeyboardControl(x.display(), KBKey | KBAutoRepeatMode, &control);
}

void SendSyntheticKey(const Connection& x, Window window, KeyCode keycode, KeyEdge edge) {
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

}  // namespace

std::optional<KeySym> KeysymOfVirtualKey(std::uint8_t virtual_key) {
  if (virtual_key >= '0' && virtual_key <= '9') return XK_0 + (virtual_key - '0');
  // 'C' lies 2 past 'A', so it gives XK_a + 2, which is XK_c.
  if (virtual_key >= 'A' && virtual_key <= 'Z') return XK_a + (virtual_key - 'A');
  if (virtual_key == kVirtualKeyOUmlaut) return XK_Odiaeresis;
  if (virtual_key == kVirtualKeyAUmlaut) return XK_Adiaeresis;
  return std::nullopt;
}

KeyPresser::KeyPresser(const Connection& x) : x_(x) {
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  has_xtest_ = x_ && XTestQueryExtension(x_.display(), &event_base, &error_base, &major, &minor);
}

// A key still held when the program ends is let go, and repeats again as it did before.
KeyPresser::~KeyPresser() {
  if (!x_ || !held_) return;
  Release();
  XSync(x_.display(), False);
}

void KeyPresser::WaitUntilKeysLetGo() const {
  if (!x_) return;
  WaitFor([&] { return !KeysHeld(x_, held_); });
}

void KeyPresser::Send(Window window, std::uint8_t virtual_key, KeyEdge edge) {
  if (!x_) return;
  const auto keysym = KeysymOfVirtualKey(virtual_key);
  if (!keysym) return;
  x_.ProcessPendingEvents();
  const KeyCode keycode = XKeysymToKeycode(x_.display(), *keysym);
  if (keycode == 0) return;

  const ErrorTrap trap(x_.display());
  // The server drops the release of a key that is not down: the key-up of a key this program
  // does not hold goes as an event of its own, for the programs that take those.
  const bool by_keyboard = has_xtest_ && (edge == KeyEdge::Down || held_ == keycode);
  if (by_keyboard && !HasFocus(x_, window)) {
    WaitUntilKeysLetGo();
    Activate(x_, window);
  }
  if (!by_keyboard || !WaitFor([&] { return HasFocus(x_, window); })) {
    SendSyntheticKey(x_, window, keycode, edge);
  } else if (edge == KeyEdge::Down) {
    Press(keycode);
  } else {
    Release();
  }
  XSync(x_.display(), False);
}

// A held key repeats in the X server, and each repeat would reach the window as one more press:
// its repeat is off until its key-up.
void KeyPresser::Press(KeyCode keycode) {
  if (held_ && *held_ != keycode) Release();
  if (held_ != keycode) {
    repeat_switched_off_ = RepeatsNow(x_, keycode);
    if (repeat_switched_off_) SetRepeat(x_, keycode, AutoRepeatModeOff);
    held_ = keycode;
  }
  XTestFakeKeyEvent(x_.display(), keycode, True, CurrentTime);
}

void KeyPresser::Release() {
  XTestFakeKeyEvent(x_.display(), *held_, False, CurrentTime);
  if (repeat_switched_off_) SetRepeat(x_, *held_, AutoRepeatModeOn);
  held_.reset();
  repeat_switched_off_ = false;
}

}  // namespace tachlyn::x11
