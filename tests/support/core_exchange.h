// The real core and a stand-in session exchanging datagrams in simulated time, as from the
// simulator's InSim port.
#pragma once

#include <deque>
#include <vector>

#include "headless/headless_core.h"
#include "link/simulator.h"
#include "sim/insim_session.h"

namespace tachlyn::testing {

// Hands datagrams to the core and its answers to the stand-in until both are quiet; `seen` is
// shown each datagram before the core gets it.
template <typename Seen>
void Exchange(HeadlessCore& core, standin::InsimSession& session, std::uint32_t now_ms,
              std::vector<standin::Datagram> to_core, Seen seen) {
  std::deque<standin::Datagram> pending(to_core.begin(), to_core.end());
  for (;;) {
    for (const SentDatagram& sent : core.link.TakeSent()) {
      for (standin::Datagram& reply : session.Receive(sent.bytes, now_ms))
        pending.push_back(reply);
    }
    if (pending.empty()) return;
    seen(pending.front());
    core.Datagram(pending.front(), sim::kDefaultInsimPort);
    pending.pop_front();
  }
}

}  // namespace tachlyn::testing
