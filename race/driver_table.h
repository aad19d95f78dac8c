// The old protocol's table of drivers in the current race: 32 fixed slots, and PlayerSlots, which
// maps the simulator's player numbers (PlayerIndex) to slots. NPL packets add drivers, PLP resets a
// driver's run, PLL (by number) and CNL (by user name) remove one.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/status.h"
#include "link/insim_packets.h"

namespace tachlyn {

struct DriverRecord {
  RawName UserName{};   // raw, the key of FindPositionByName
  RawName CleanName{};  // the player name as StripColourCodes keeps it
  std::uint8_t PlayerId = 0;
  std::uint16_t Lap = 0;
  std::uint16_t Node = 0;
  std::int32_t TotalTime = 0;   // hundredths: the completed laps
  std::int32_t ElapsedSp1 = 0;  // hundredths: race time at the last pass of each timing point
  std::int32_t ElapsedSp2 = 0;
  std::int32_t ElapsedSp3 = 0;
  std::int32_t ElapsedLap = 0;
  PackedTime LastSp1;
  PackedTime LastSp2;
  PackedTime LastSp3;
  PackedTime LastLap;
  std::int32_t StageCode = 0;  // Lap * 4 + the timing point last passed (0..2 splits, 3 finish)
  PackedTime BestSp1;
  PackedTime BestSp2;
  PackedTime BestSp3;
  PackedTime BestLap;
};

// A player name as the tables keep it for display: bytes 0..22 up to the first zero byte,
// without colour codes, zero-terminated. The code-page and special escapes stay: the display
// decodes them (AppendShownText), and only it can, as the bytes they switch are read by them.
RawName StripColourCodes(const RawName& player_name);

// The text of a zero-terminated name (all 24 bytes when there is no zero), Windows-1252.
std::string_view NameText(const RawName& name);

inline constexpr std::string_view kNoFreeSlotError = "Fehler bei FahrerSlot suche!";

class DriverTable {
 public:
  static constexpr int kSlots = 32;

  DriverTable() { ClearDriverTable(); }

  // True when `position` names a PlayerSlots entry that holds a used slot.
  [[nodiscard]] bool IsLive(int position) const;
  // The driver at a live position, or nullptr.
  [[nodiscard]] DriverRecord* LiveDriver(int position);
  [[nodiscard]] const DriverRecord* LiveDriver(int position) const;

  // The lowest free slot, or -1 when all of them are used.
  [[nodiscard]] int FindFreeSlot() const;
  // The highest position below PlayerCount whose driver has this PlayerId, or -1.
  [[nodiscard]] int FindPositionById(std::uint8_t player_id) const;
  // The highest position below PlayerCount whose driver's UserName equals all 24 bytes, or -1.
  [[nodiscard]] int FindPositionByName(const RawName& user_name) const;
  // Empties the table; the records keep their contents.
  void ClearDriverTable();

  // A driver joins. Fails, changing nothing, when every slot is taken; a PlayerIndex of Slots or
  // more changes nothing either.
  Status NPL(const NplPacket& packet);
  void PLP(const PlpPacket& packet);
  void PLL(const PllPacket& packet);
  void CNL(const CnlPacket& packet);

  static constexpr int Slots = kSlots;
  std::array<DriverRecord, kSlots> Drivers{};
  std::array<std::int32_t, kSlots> PlayerSlots{};
  std::uint64_t UsedSlots = 0;
  std::int32_t PlayerCount = 0;

 private:
  // The positions the searches look at: 0 .. PlayerCount - 1, at most the Slots there are.
  [[nodiscard]] int SearchedPositions() const;
  // The slot of a live position, or -1.
  [[nodiscard]] int LiveSlot(int position) const;
  void RemovePosition(int position);
};

}  // namespace tachlyn
