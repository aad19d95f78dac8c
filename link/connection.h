// The InSim connection: opened from the menu with "Start connection to LFS", kept alive by
// tmInsim, opened again by tmInsim when the simulator falls silent, and closed by the shutdown.
// Every packet the program sends goes out through here.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/context.h"
#include "desktop/arrangement.h"
#include "link/datagram_frame.h"

namespace tachlyn {

class Connection {
 public:
  static constexpr int kKeepAliveMs = 15000;

  Connection(Context& context, DatagramFrame& frame, Arrangement& arrangement)
      : context_(context), frame_(frame), arrangement_(arrangement) {}

  void StartconnectiontoLFS1Click();
  void tmInsimTimer();

  // An InSim packet arrived: the simulator is there and its session open.
  void InsimPacketArrived() { heard_since_tick_ = true; }
  // InSim packets come from the port the connection sends to; anything else is a gauge record.
  [[nodiscard]] DatagramSource SourceOf(std::uint16_t source_port) const {
    return source_port == sender_port_ ? DatagramSource::InsimPort : DatagramSource::OtherPort;
  }

  // One ValuePacket to the simulator's InSim port; fire and forget.
  void SendValuePacket(std::string_view id, std::uint32_t value);

  [[nodiscard]] bool IsOpen() const;
  // Quit: "SSG" 0 and "ISC" 0, then the listener and the sender are closed.
  void CloseOnQuit();
  // Window close after the pause: "SSG" 0 and the endpoints closed, if they were opened again.
  void CloseOnWindowClose();

 private:
  // ISI and the requests that follow it.
  void SendOpeningPackets();
  void CloseEndpoints();

  Context& context_;
  DatagramFrame& frame_;
  Arrangement& arrangement_;
  std::uint16_t sender_port_ = sim::kDefaultInsimPort;  // InsimPort from each connection start
  bool opened_ = false;            // the opening packets went out at least once
  bool heard_since_tick_ = false;  // an InSim packet arrived since the last keep-alive
};

}  // namespace tachlyn
