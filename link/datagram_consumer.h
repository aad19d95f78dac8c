// What the datagram frame drives: the consumers of the packets, the display steps of an accepted
// gauge record, and the answers to the simulator.
#pragma once

#include <cstdint>

#include "core/status.h"
#include "link/old_race_packets.h"
#include "link/outgauge_record.h"
#include "link/today/race_packets.h"
#include "link/wire_protocol.h"

namespace tachlyn {

class DatagramConsumer {
 public:
  virtual ~DatagramConsumer() = default;
  // A race packet of the old protocol, decoded from its receive record.
  virtual void ConsumeOldPacket(const OldRacePacket& packet) = 0;
  // A race packet of today's protocol, decoded from its bytes.
  virtual void ConsumeTodayPacket(const today::RacePacket& packet) = 0;
  // The display steps of an accepted record, or, when one of them could not show it, none of
  // them and the reason; the frame then ends the handling of the datagram.
  virtual Status ShowGaugeRecord(const OutGaugeRecord& record) = 0;
  virtual void SendAck(std::uint16_t ack) = 0;
  // An InSim packet of this protocol arrived: the simulator is there and speaks it.
  virtual void InsimPacketArrived(WireProtocol protocol) = 0;
  // Today's simulator asked whether the program is still there.
  virtual void AnswerKeepAlive() = 0;
};

}  // namespace tachlyn
