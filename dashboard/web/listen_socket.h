// The listening socket of the second screen: what differs between the systems' sockets.
#pragma once

#include <httplib.h>

#include <string>

namespace tachlyn::web {

// Lets no other socket listen on the port beside ours and take its connections, while a port
// left in TIME_WAIT by an earlier run may be listened on again.
void ClaimPortAlone(socket_t socket);
void ClearSocketError();
// The system's reason for the last socket call that failed since ClearSocketError; empty when
// there is none (an address that is not one at all fails before any socket call).
std::string SocketError();

}  // namespace tachlyn::web
