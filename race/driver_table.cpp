/*
 * Keeps driver records in fixed slots and maps list positions to them: PlayerSlots gives the slot
 * of a position, and a bit in UsedSlots marks the slot as taken. NPL fills a position, PLP resets
 * a driver's running values, and PLL and CNL remove one. Removal shifts the positions but moves no
 * record. Lookups pass through IsLive, so a position without a taken slot reads as no driver.
 */
#include "race/driver_table.h"

#include <algorithm>
#include <array>

#include "core/simulator_text.h"

namespace tachlyn {
namespace {

// The one is widened to 64 bits before the shift, so slots from 32 up get a bit too; slot 3 gives
// 8.
constexpr std::uint64_t SlotBit(int slot) { return std::uint64_t{1} << slot; }

}  // namespace

RawName StripColourCodes(const RawName& player_name) {
  constexpr std::size_t kScanned = 23;  // byte 23 is never shown
  std::array<char, kScanned> kept{};
  const std::size_t n = WithoutColourCodes(wire::Text(player_name, 0, kScanned), kept);
  // Starts as zeros, so the text ends after the n bytes copied in.
  RawName clean{};
  std::copy_n(kept.begin(), n, clean.begin());
  return clean;
}

std::string_view NameText(const RawName& name) { return wire::Text(name, 0, name.size()); }

bool DriverTable::IsLive(int position) const {
  if (position < 0 || position >= Slots) return false;
  const std::int32_t slot = PlayerSlots[static_cast<std::size_t>(position)];
  // An empty entry, -1, fails the range test before it could be used as a shift count.
  return slot >= 0 && slot < Slots && (UsedSlots & SlotBit(slot)) != 0;
}

int DriverTable::LiveSlot(int position) const {
  return IsLive(position) ? PlayerSlots[static_cast<std::size_t>(position)] : -1;
}

DriverRecord* DriverTable::LiveDriver(int position) {
  const int slot = LiveSlot(position);
  return slot < 0 ? nullptr : &Drivers[static_cast<std::size_t>(slot)];
}

const DriverRecord* DriverTable::LiveDriver(int position) const {
  const int slot = LiveSlot(position);
  return slot < 0 ? nullptr : &Drivers[static_cast<std::size_t>(slot)];
}

// Takes the lowest clear bit: with slots 0, 1 and 3 in use it answers 2. A full table gives -1.
int DriverTable::FindFreeSlot() const {
  for (int slot = 0; slot < Slots; ++slot) {
    if ((UsedSlots & SlotBit(slot)) == 0) return slot;
  }
  return -1;
}

// The clamp keeps the searches and the shift in RemovePosition within PlayerSlots, whatever
// PlayerCount holds.
int DriverTable::SearchedPositions() const { return std::clamp(PlayerCount, 0, Slots); }

int DriverTable::FindPositionById(std::uint8_t player_id) const {
  // Searched from the end, so of two live drivers with the same id the higher position is found.
  for (int position = SearchedPositions() - 1; position >= 0; --position) {
    const DriverRecord* driver = LiveDriver(position);
    if (driver != nullptr && driver->PlayerId == player_id) return position;
  }
  return -1;
}

int DriverTable::FindPositionByName(const RawName& user_name) const {
  for (int position = SearchedPositions() - 1; position >= 0; --position) {
    const DriverRecord* driver = LiveDriver(position);
    if (driver != nullptr && driver->UserName == user_name) return position;
  }
  return -1;
}

// The records themselves stay; NPL resets most of their fields when it takes a slot again.
void DriverTable::ClearDriverTable() {
  PlayerCount = 0;
  UsedSlots = 0;
  PlayerSlots.fill(-1);
}

Status DriverTable::NPL(const NplPacket& packet) {
  const int position = packet.PlayerIndex;
  // A repeated packet for a live position changes neither its record nor the count.
  if (IsLive(position)) return Status::Ok();
  const int slot = FindFreeSlot();
  if (slot < 0) return Status::Failed(std::string(kNoFreeSlotError));
  if (position >= Slots) return Status::Ok();  // PlayerSlots has no such entry
  PlayerSlots[static_cast<std::size_t>(position)] = slot;
  UsedSlots |= SlotBit(slot);

  DriverRecord& d = Drivers[static_cast<std::size_t>(slot)];
  d.PlayerId = packet.PlayerId;
  d.CleanName = StripColourCodes(packet.PlayerName);
  d.UserName = packet.UserName;
  d.LastSp1 = d.LastSp2 = d.LastSp3 = d.LastLap = NoTime;
  d.BestSp1 = d.BestSp2 = d.BestSp3 = d.BestLap = NoTime;
  d.Node = 0;
  d.Lap = 0;
  d.TotalTime = 0;
  d.StageCode = 0;
  // The elapsed times stay: a reused slot keeps them until the new driver passes each point.
  ++PlayerCount;
  return Status::Ok();
}

// The best times survive, as does the slot; only the last times and the running values start over.
void DriverTable::PLP(const PlpPacket& packet) {
  DriverRecord* d = LiveDriver(packet.PlayerIndex);
  if (d == nullptr) return;
  d->Lap = 0;
  d->Node = 0;
  d->LastSp1 = d->LastSp2 = d->LastSp3 = d->LastLap = NoTime;
  d->TotalTime = 0;
  d->StageCode = 0;
}

void DriverTable::PLL(const PllPacket& packet) {
  if (IsLive(packet.PlayerIndex)) RemovePosition(packet.PlayerIndex);
}

void DriverTable::CNL(const CnlPacket& packet) {
  const int position = FindPositionByName(packet.UserName);
  // An unknown name gives position -1, which IsLive rejects, so nothing is removed.
  if (IsLive(position)) RemovePosition(position);
}

// The slot is read before the entries move, so the leaving driver's own slot is freed.
void DriverTable::RemovePosition(int position) {
  const std::int32_t slot = PlayerSlots[static_cast<std::size_t>(position)];
  DriverRecord& d = Drivers[static_cast<std::size_t>(slot)];
  d.Lap = 0;
  d.Node = 0;
  // Taken before PlayerCount drops, so it is the last position still filled. Removing position 0
  // of three with slots 4, 7, 2 leaves 7, 2, -1 and frees slot 4.
  const int last = SearchedPositions() - 1;
  if (last >= 0) {
    for (int k = position; k < last; ++k) {
      PlayerSlots[static_cast<std::size_t>(k)] = PlayerSlots[static_cast<std::size_t>(k) + 1];
    }
    PlayerSlots[static_cast<std::size_t>(last)] = -1;
  }
  UsedSlots &= ~SlotBit(slot);
  if (PlayerCount > 0) --PlayerCount;
}

}  // namespace tachlyn
