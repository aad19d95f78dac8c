#include "dashboard/web/listen_socket.h"

#include <winsock2.h>

#include "core/win32/wide_text.h"

namespace tachlyn::web {

void ClaimPortAlone(socket_t socket) {
  // SO_REUSEADDR would let any other program bind the same port and take connections; an
  // exclusive socket is Windows' way to keep it ours.
  const BOOL exclusive = TRUE;
  setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
}

void ClearSocketError() { WSASetLastError(0); }

std::string SocketError() {
  const int error = WSAGetLastError();
  return error == 0 ? std::string() : win32::SystemMessage(static_cast<unsigned long>(error));
}

int PollSockets(std::span<pollfd> sockets, int timeout_ms) {
  return WSAPoll(sockets.data(), static_cast<ULONG>(sockets.size()), timeout_ms);
}

std::ptrdiff_t SendSome(socket_t socket, const char* data, std::size_t size) {
  // Windows raises no signal; the socket is not blocking, so this takes what fits.
  return send(socket, data, static_cast<int>(size), 0);
}

bool WouldBlock() { return WSAGetLastError() == WSAEWOULDBLOCK; }

}  // namespace tachlyn::web
