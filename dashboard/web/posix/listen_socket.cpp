#include "dashboard/web/listen_socket.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace tachlyn::web {

void ClaimPortAlone(socket_t socket) {
  // Unlike SO_REUSEPORT, SO_REUSEADDR never lets a second socket listen on the same port.
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

void ClearSocketError() { errno = 0; }

std::string SocketError() { return errno == 0 ? std::string() : std::strerror(errno); }

}  // namespace tachlyn::web
