/*
 * Turns lap, split and node packets into driver records. NLP supplies the Lap from which LAP and
 * SP build StageCode; LAP advances TotalTime, the base for the next lap's split times.
 */
#include "race/timing.h"

namespace tachlyn {
namespace {

// Adds hundredths to a race time; a sum past the 32-bit range wraps instead of overflowing.
std::int32_t Add(std::int32_t total, std::int32_t hundredths) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(total) +
                                   static_cast<std::uint32_t>(hundredths));
}

}  // namespace

void LAP(RaceState& race, const LapPacket& packet) {
  if (DriverRecord* d = race.drivers.LiveDriver(packet.PlayerIndex)) {
    d->LastLap = packet.LapTime;
    d->BestLap = MinTime(packet.LapTime, d->BestLap);
    // Four codes per lap keep progress comparable: lap 5 gives 20 to 22 at its splits and 23 here.
    d->StageCode = d->Lap * 4 + 3;
    d->TotalTime = Add(d->TotalTime, TimeToHundredths(packet.LapTime));
    d->ElapsedLap = d->TotalTime;
  }
  if (packet.PlayerIndex == race.ViewedPlayer) race.SplitStage = 0;
}

void SP(RaceState& race, const SplitPacket& packet) {
  const int split = std::clamp<int>(packet.Split, 1, 3);
  const SplitFields& f = kSplitFields[static_cast<std::size_t>(split - 1)];
  if (DriverRecord* d = race.drivers.LiveDriver(packet.PlayerIndex)) {
    d->*f.last = packet.SplitTime;
    d->*f.best = MinTime(packet.SplitTime, d->*f.best);
    d->StageCode = d->Lap * 4 + (split - 1);
    // TotalTime itself stays unchanged, since the lap time LAP adds later already contains this
    // split.
    d->*f.elapsed = Add(d->TotalTime, TimeToHundredths(packet.SplitTime));
  }
  if (packet.PlayerIndex == race.ViewedPlayer) race.SplitStage = split;
}

void NLP(DriverTable& drivers, const NlpPacket& packet) {
  for (const NlpEntry& entry : packet.UsedEntries()) {
    DriverRecord* d = drivers.LiveDriver(drivers.FindPositionById(entry.PlayerId));
    if (d == nullptr) continue;
    const int node = entry.NodeBits & 0x1FFF;
    // Nodes before the finish line get NodeCount added so Node keeps rising through the lap: with
    // FinishNode 100 and NodeCount 400, node 99 becomes 499.
    d->Node = static_cast<std::uint16_t>(node < packet.FinishNode ? node + packet.NodeCount : node);
    d->Lap = static_cast<std::uint16_t>(entry.LapLow + 256 * (entry.NodeBits >> 13));
  }
}

}  // namespace tachlyn
