// Just enough JSON writing for the headless driver's dump and the second screen's events.
#pragma once

#include <string>
#include <string_view>

namespace tachlyn::json {

// The text as a JSON string literal, quotes included.
std::string Quote(std::string_view text);

}  // namespace tachlyn::json
