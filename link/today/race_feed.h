// Today's race packets handed to the race model as the old packets it reads, so that the model
// shows the same for the same race whichever protocol fed it.
//
// Today a player is named by its PLID and a connection by its UCID. The race model finds a driver
// by its position in the list of players, as the old protocol numbered them; the feed keeps that
// list: a player new to it joins at its end, one who leaves closes the gap, and the list empties
// whenever the model empties its driver table (a restart, or a state outside a session). Every
// player leaves it when the simulator clears the race (TINY_CLR; players who join again get new
// PLIDs); a driver swap (IS_TOC) keeps the player and moves it to the new connection. User names
// come from the connections (IS_NCN); node counts from the last IS_RST. The last state is given
// again when the viewed player joins the list or moves up in it. A lap, split or pit stop of a
// PLID the list does not hold reaches nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/datagram_consumer.h"
#include "link/insim_packets.h"
#include "link/today/insim9_packet.h"

namespace tachlyn::today {

// A time in milliseconds as the race records keep it: minutes (at most 255), seconds, hundredths.
PackedTime PackedTimeOf(std::uint32_t milliseconds);

class RaceFeed {
 public:
  // As many positions as today's simulator has players (the driver table's slots in today's
  // protocol).
  static constexpr std::size_t kPositions = 48;
  // The position of a PLID the list does not hold.
  static constexpr std::uint8_t kNoPosition = 255;

  void Feed(const Packet& packet, DatagramConsumer& consumer);

  [[nodiscard]] std::uint8_t PositionOf(std::uint8_t plid) const;
  // Forgets the players, connections and state of a simulator that went silent.
  void Forget() { *this = RaceFeed(); }

 private:
  void STA(std::span<const std::uint8_t> bytes, DatagramConsumer& consumer);
  void RST(const Packet& packet, DatagramConsumer& consumer);
  void CNL(const Packet& packet, DatagramConsumer& consumer);
  void NPL(const Packet& packet, DatagramConsumer& consumer);
  void PLL(std::uint8_t plid, DatagramConsumer& consumer);
  void NLP(const Packet& packet, DatagramConsumer& consumer);
  void RES(const Packet& packet, DatagramConsumer& consumer);
  void TINY(const Packet& packet, DatagramConsumer& consumer);
  // A LAP, SPX or PLP: passed on only for a player in the list.
  void PlayerEvent(const Packet& packet, DatagramConsumer& consumer);
  void ClearPlayers() { player_count_ = 0; }
  // The player the last state in a session views; 0 (no player) otherwise.
  [[nodiscard]] std::uint8_t ViewedPlid() const;

  std::array<RawName, 256> user_names_{};           // by UCID
  std::array<std::uint8_t, 256> owners_{};          // UCID by PLID
  std::array<std::uint8_t, kPositions> players_{};  // PLID by position
  std::size_t player_count_ = 0;
  std::array<std::uint8_t, length::kSta> last_state_{};
  std::uint16_t node_count_ = 0;
  std::uint16_t finish_node_ = 0;
};

}  // namespace tachlyn::today
