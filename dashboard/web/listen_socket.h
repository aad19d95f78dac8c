// The sockets of the second screen: what differs between the systems' sockets.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <span>
#include <string>

#ifndef _WIN32
#include <poll.h>
#endif

namespace tachlyn::web {

// Lets no other socket listen on the port beside ours and take its connections, while a port
// left in TIME_WAIT by an earlier run may be listened on again.
void ClaimPortAlone(socket_t socket);
void ClearSocketError();
// The system's reason for the last socket call that failed since ClearSocketError; empty when
// there is none (an address that is not one at all fails before any socket call).
std::string SocketError();

// Waits up to `timeout_ms` (-1: without end) for any of the sockets; the number ready, or -1.
int PollSockets(std::span<pollfd> sockets, int timeout_ms);
// Sends what the socket takes now, never raising a signal for a connection the peer has closed;
// the number of bytes, or -1.
std::ptrdiff_t SendSome(socket_t socket, const char* data, std::size_t size);
// Whether the last call on a socket that is not blocking failed only because it would have had to
// wait.
bool WouldBlock();

}  // namespace tachlyn::web
