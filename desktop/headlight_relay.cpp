#include "desktop/headlight_relay.h"

#include <string>

#include "desktop/hotkey.h"

namespace tachlyn {
namespace {

// ImageList2: picture 0 shows the switch on (lit headlight symbol), picture 1 off.
constexpr int kSwitchOnPicture = 0;
constexpr int kSwitchOffPicture = 1;

}  // namespace

void HeadlightRelay::StartUp(bool lights_always_on) {
  context_.view().SetPicture(Picture::imgDS, ImageList::ImageList2,
                             lights_always_on ? kSwitchOnPicture : kSwitchOffPicture);
  context_.state.ImageDsTag = lights_always_on ? 1 : 0;
}

bool HeadlightRelay::Edit1KeyPress(char32_t typed) { return IsValidHotkeyChar(typed); }

void HeadlightRelay::Edit1Change() {
  View& view = context_.view();
  std::string& hotkey = context_.state.settings.LightHotkey;
  const std::string text = view.EditText();

  // The character just typed replaces the old one: it is the first when the caret stands
  // after the first character, else the second.
  std::string_view kept = text;
  if (Utf8CharCount(text) > 1) {
    kept = Utf8CharAt(text, view.EditCaret() == 1 ? 0 : 1);
  }
  // An emptied input, or a character that did not come through Edit1KeyPress (pasted), gives
  // the current hotkey back.
  if (!IsValidHotkey(kept)) kept = hotkey;
  if (kept != text) view.SetEditText(kept);

  hotkey = Utf8CharAt(kept, 0);
  view.SetEditCaret(static_cast<int>(Utf8CharCount(hotkey)));
  arrangement_.BringLfsToFront();
}

void HeadlightRelay::imgDSClick() {
  int& tag = context_.state.ImageDsTag;
  // Tag 1 (on) shows picture 1 (off) and the other way round: the click turns the switch.
  context_.view().SetPicture(Picture::imgDS, ImageList::ImageList2, tag);
  tag = 1 - tag;
  arrangement_.BringLfsToFront();
}

bool HeadlightRelay::tmDauerlichtTimer() {
  Desktop& desktop = context_.ports.desktop;
  const auto lfs = desktop.FindSimulatorWindow();
  const auto key_code = KeyCodeOf(context_.state.settings.LightHotkey);
  const bool refused =
      lfs && key_code && desktop.SendKeyDown(*lfs, *key_code) == KeyDelivery::Refused;
  context_.view().SetTimerEnabled(Timer::tmDauerlicht, false);
  return refused;
}

void HeadlightRelay::ReleaseKey() {
  Desktop& desktop = context_.ports.desktop;
  const auto lfs = desktop.FindSimulatorWindow();
  const auto key_code = KeyCodeOf(context_.state.settings.LightHotkey);
  if (lfs && key_code) desktop.SendKeyUp(*lfs, *key_code);
}

}  // namespace tachlyn
