// The start-up sequence FormCreate.
#include "app/app.h"

namespace tachlyn {

void App::FormCreate() {
  race_info_.StartUp();
  fuel_display_.StartUp();
  headlight_relay_.StartUp(true);
  clock_display_.StartUp();
  arrangement_.Rearangedisplay1Click();
}

}  // namespace tachlyn
