#include "desktop/headlight_relay.h"

namespace tachlyn {

void HeadlightRelay::StartUp(bool /*lights_always_on*/) {}
bool HeadlightRelay::Edit1KeyPress(char32_t /*typed*/) { return false; }
void HeadlightRelay::Edit1Change() {}
void HeadlightRelay::imgDSClick() {}
void HeadlightRelay::tmDauerlichtTimer() {}
void HeadlightRelay::ReleaseKey() {}

}  // namespace tachlyn
