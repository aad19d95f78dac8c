// What the race side asks of the InSim connection: the protocol it speaks, and the requests
// for the session's state, players and results in that protocol.
#pragma once

#include <cstdint>
#include <optional>

#include "link/wire_protocol.h"

namespace tachlyn {

class InsimRequests {
 public:
  virtual ~InsimRequests() = default;

  // The protocol settled on; none before the first start and while it is being found out.
  [[nodiscard]] virtual std::optional<WireProtocol> Protocol() const = 0;
  virtual void RequestState() = 0;
  virtual void RequestPlayersAndResults(std::uint32_t players, std::uint32_t results) = 0;
};

}  // namespace tachlyn
