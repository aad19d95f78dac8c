#include "link/connection.h"

#include "link/outgoing_packets.h"

namespace tachlyn {

void Connection::StartconnectiontoLFS1Click() {
  const Settings& settings = context_.state.settings;
  View& view = context_.view();
  Link& link = context_.ports.link;

  // When the simulator was started with the program, the windows were arranged at start-up.
  if (!settings.LoadLfsAtStart) arrangement_.Rearangedisplay1Click();
  view.SetTimerEnabled(Timer::tmInsim, true);
  frame_.ResetLastTime();

  // The simulator replies to InsimPort + 1; the listener takes that port as well as 61001. A port
  // that cannot be bound is reported, and the other one listens all the same.
  const auto reply_port = static_cast<std::uint16_t>(settings.InsimPort + 1);
  for (const std::string& failure : link.ActivateListener(reply_port)) {
    context_.ports.dialogs.ReportError(failure);
  }
  // With no port to listen on, no answer could arrive, and another program may hold the port:
  // the simulator is not asked to send there.
  if (!link.IsListenerActive()) return;

  sender_port_ = static_cast<std::uint16_t>(settings.InsimPort);
  SendOpeningPackets();

  context_.state.ConnectionStartTime = context_.ports.clock.Now();
  view.SetTimerEnabled(Timer::tmUhrzeit, true);
  arrangement_.BringLfsToFront();
}

void Connection::SendOpeningPackets() {
  const IsiPacket isi = EncodeIsi(static_cast<std::uint16_t>(sender_port_ + 1));
  context_.ports.link.Send(isi, sender_port_);
  SendValuePacket("SSG", 10);
  SendValuePacket("SST", 0);
  SendValuePacket("NLI", 500);
  SendValuePacket("VER", 0);
  opened_ = true;
}

// The keep-alive. A simulator in a session sends node positions twice a second, and one that is
// idle answers the requests of the opening packets, so a whole period without any InSim packet
// means it has gone, or was started again and waits for an ISI: the opening packets go out again
// (the elapsed time and the windows stay as they are), and a simulator that is back is picked up
// at the next keep-alive.
void Connection::tmInsimTimer() {
  SendValuePacket("ACK", 0);
  if (opened_ && !heard_since_tick_) SendOpeningPackets();
  heard_since_tick_ = false;
}

void Connection::SendValuePacket(std::string_view id, std::uint32_t value) {
  const ValuePacket packet = EncodeValuePacket(id, value);
  context_.ports.link.Send(packet, sender_port_);
}

bool Connection::IsOpen() const {
  return context_.ports.link.IsSenderActive() || context_.ports.link.IsListenerActive();
}

void Connection::CloseOnQuit() {
  if (!IsOpen()) return;
  SendValuePacket("SSG", 0);
  SendValuePacket("ISC", 0);
  CloseEndpoints();
}

void Connection::CloseOnWindowClose() {
  if (!IsOpen()) return;
  SendValuePacket("SSG", 0);
  CloseEndpoints();
}

void Connection::CloseEndpoints() {
  context_.ports.link.DeactivateListener();
  context_.ports.link.DeactivateSender();
}

}  // namespace tachlyn
