// The tick marks of the popup menu. Ticking a radio item unticks the other radio items of the
// same group in the same submenu; a check item is ticked and unticked on its own.
#pragma once

#include "core/components.h"
#include "core/shared_state.h"

namespace tachlyn {

class MenuTicks {
 public:
  explicit MenuTicks(View& view) : view_(view) {}

  void Tick(MenuItem item);
  void Untick(MenuItem item);
  [[nodiscard]] bool IsTicked(MenuItem item) const {
    return ticked_[static_cast<std::size_t>(item)];
  }

 private:
  void Set(MenuItem item, bool ticked);

  View& view_;
  std::array<bool, kMenuItemNames.size()> ticked_{};
};

}  // namespace tachlyn
