#include "race/race_info.h"

namespace tachlyn {

void RaceInfo::StartUp() {}
void RaceInfo::Consume(sim::PacketKind /*kind*/, std::span<const std::uint8_t> /*record*/) {}

}  // namespace tachlyn
