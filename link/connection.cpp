#include "link/connection.h"

#include "link/outgoing_packets.h"

namespace tachlyn {

bool Connection::Start() {
  const Settings& settings = context_.state.settings;
  Link& link = context_.ports.link;

  context_.view().SetTimerEnabled(Timer::tmInsim, true);
  frame_.ResetLastTime();

  // The simulator replies to InsimPort + 1; the listener takes that port as well as 61001. A port
  // that cannot be bound is reported, and the other one listens all the same.
  const auto reply_port = static_cast<std::uint16_t>(settings.InsimPort + 1);
  for (const std::string& failure : link.ActivateListener(reply_port)) {
    context_.ports.dialogs.ReportError(failure);
  }
  // With no port to listen on, no answer could arrive, and another program may hold the port:
  // the simulator is not asked to send there.
  if (!link.IsListenerActive()) return false;

  sender_port_ = static_cast<std::uint16_t>(settings.InsimPort);
  UseTickInterval(false);
  Open();
  return true;
}

void Connection::Open() {
  switch (context_.state.settings.Protocol) {
    case InsimProtocol::Old:
      Settle(WireProtocol::Old);
      break;
    case InsimProtocol::Today:
      Settle(WireProtocol::Today);
      break;
    case InsimProtocol::Auto:
      protocol_.reset();
      frame_.UseProtocol(std::nullopt);
      tried_both_ = false;
      SendOpeningPackets(tried_first_);
      context_.view().SetTimerEnabled(Timer::tmProtokoll, true);
      return;
  }
  SendOpeningPackets(*protocol_);
}

void Connection::SendOpeningPackets(WireProtocol protocol) {
  PacketsOf(protocol).Open(Out());
  opened_ = true;
}

void Connection::tmProtokollTimer() {
  if (protocol_ || tried_both_) {
    context_.view().SetTimerEnabled(Timer::tmProtokoll, false);
    return;
  }
  tried_both_ = true;
  SendOpeningPackets(OtherProtocol(tried_first_));
}

void Connection::InsimPacketArrived(WireProtocol protocol) {
  heard_since_tick_ = true;
  if (!protocol_) Settle(protocol);
  UseTickInterval(false);
}

void Connection::UseTickInterval(bool probing) {
  int interval = kKeepAliveMs;
  if (probing) {
    interval = kProbeMs;
  } else if (protocol_ == WireProtocol::Today) {
    interval = kTodayKeepAliveMs;
  }
  if (interval == tick_ms_) return;
  tick_ms_ = interval;
  context_.view().SetTimerInterval(Timer::tmInsim, interval);
}

void Connection::Settle(WireProtocol protocol) {
  protocol_ = protocol;
  tried_first_ = protocol;
  frame_.UseProtocol(protocol);
  context_.view().SetTimerEnabled(Timer::tmProtokoll, false);
}

const ProtocolPackets& Connection::PacketsOf(WireProtocol protocol) const {
  if (protocol == WireProtocol::Today) return today_packets_;
  return old_packets_;
}

const ProtocolPackets& Connection::Packets() const {
  return PacketsOf(protocol_.value_or(tried_first_));
}

// The keep-alive. A simulator in a session sends node positions twice a second, and one that is
// idle answers the requests of the opening packets (today's answers the keep-alive itself), so a
// whole period without any InSim packet means it has gone, or was started again and waits for an
// opening: the opening packets go out again, the protocol found out anew unless forced (the
// elapsed time and the windows stay as they are), and from then on they go out every kProbeMs
// until the simulator answers.
bool Connection::tmInsimTimer() {
  Packets().KeepAlive(Out());
  const bool silent = opened_ && !heard_since_tick_;
  heard_since_tick_ = false;
  if (!silent) return false;
  const bool today_went_silent = protocol_ == WireProtocol::Today;
  Open();
  UseTickInterval(true);
  return today_went_silent;
}

void Connection::SendValuePacket(std::string_view id, std::uint32_t value) {
  Out().Send(EncodeValuePacket(id, value));
}

void Connection::RequestState() { Packets().RequestState(Out()); }

void Connection::RequestPlayersAndResults(std::uint32_t players, std::uint32_t results) {
  Packets().RequestPlayersAndResults(Out(), players, results);
}

void Connection::AnswerKeepAlive() { today::TodayPackets::AnswerKeepAlive(Out()); }

bool Connection::IsOpen() const {
  return context_.ports.link.IsSenderActive() || context_.ports.link.IsListenerActive();
}

void Connection::CloseOnQuit() {
  if (!IsOpen()) return;
  Packets().StopGauges(Out());
  Packets().Close(Out());
  CloseEndpoints();
}

void Connection::CloseOnWindowClose() {
  if (!IsOpen()) return;
  Packets().CloseWindow(Out());
  CloseEndpoints();
}

// No opening may follow the closing packets.
void Connection::CloseEndpoints() {
  context_.view().SetTimerEnabled(Timer::tmProtokoll, false);
  context_.ports.link.DeactivateListener();
  context_.ports.link.DeactivateSender();
}

}  // namespace tachlyn
