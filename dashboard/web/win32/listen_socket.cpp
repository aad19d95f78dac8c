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

}  // namespace tachlyn::web
