/*
 * Wraps the POSIX socket calls; failures stay in errno, which SocketError and WouldBlock read, so
 * ask them before another call overwrites it.
 */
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

int PollSockets(std::span<pollfd> sockets, int timeout_ms) {
  int ready = 0;
  do {
    // A signal that interrupts the wait starts it over with the whole timeout.
    ready = poll(sockets.data(), sockets.size(), timeout_ms);
  } while (ready < 0 && errno == EINTR);
  return ready;
}

std::ptrdiff_t SendSome(socket_t socket, const char* data, std::size_t size) {
  ssize_t sent = 0;
  do {
    // MSG_DONTWAIT makes a full buffer give -1 even on a blocking socket, which WouldBlock then
    // recognises.
    sent = send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

}  // namespace tachlyn::web
