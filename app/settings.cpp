#include "app/settings.h"

namespace tachlyn {

bool LoadSettings(const std::string& /*path*/, Settings& /*settings*/) { return true; }

Status SaveSettings(const std::string& /*path*/, const Settings& /*settings*/,
                    bool /*lights_always_on*/) {
  return Status::Ok();
}

}  // namespace tachlyn
