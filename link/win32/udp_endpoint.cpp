#include "link/win32/udp_endpoint.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <string_view>
#include <type_traits>
#include <utility>

#include "core/win32/wide_text.h"
#include "core/win32/window_class.h"
#include "core/win32/window_procedure.h"

namespace tachlyn::win32 {
namespace {

static_assert(std::is_same_v<SOCKET, UINT_PTR> && INVALID_SOCKET == ~UINT_PTR{0});

constexpr const wchar_t* kWindowClass = L"TachlynUdpEndpoint";
// Sent by Winsock to the endpoint's window when its socket has datagrams waiting.
constexpr UINT kSocketMessage = WM_APP + 1;

// Winsock is started once for the process, on first use, and cleaned up at its end.
class WinsockSession {
 public:
  WinsockSession() {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockSession() { WSACleanup(); }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;
};

void StartWinsock() { static const WinsockSession session; }

HINSTANCE ThisModule() { return GetModuleHandleW(nullptr); }

void RegisterEndpointClass(WNDPROC procedure) {
  static const ATOM registered =
      RegisterWindowClass({.name = kWindowClass, .procedure = procedure});
  static_cast<void>(registered);
}

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

UdpEndpoint::UdpEndpoint() {
  StartWinsock();
  RegisterEndpointClass(
      WindowProcedure<UdpEndpoint, &UdpEndpoint::window_, &UdpEndpoint::OnMessage>);
  CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), this);
}

UdpEndpoint::~UdpEndpoint() {
  Close();
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT UdpEndpoint::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kSocketMessage) return DefWindowProcW(window_, message, wparam, lparam);
  // A notification of a socket closed since it was posted is stale.
  if (static_cast<SOCKET>(wparam) == socket_ && WSAGETSELECTEVENT(lparam) == FD_READ &&
      on_readable_) {
    on_readable_();
  }
  return 0;
}

Status UdpEndpoint::Open(std::uint16_t port) {
  socket_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (socket_ == kNoSocket) {
    return Status::Failed(SystemMessage(static_cast<unsigned long>(WSAGetLastError())));
  }
  // No other socket may take the port beside this one and steal its datagrams.
  const BOOL exclusive = TRUE;
  setsockopt(socket_, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof(exclusive));
  const sockaddr_in address = Loopback(port);
  // Non-blocking from here on: a send never waits, a read finds nothing instead of waiting.
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      WSAAsyncSelect(socket_, window_, kSocketMessage, FD_READ) != 0) {
    const int error = WSAGetLastError();
    Close();
    return Status::Failed(SystemMessage(static_cast<unsigned long>(error)));
  }
  return Status::Ok();
}

Status UdpEndpoint::Bind(std::uint16_t port) {
  Close();
  return Open(port);
}

bool UdpEndpoint::Send(std::span<const std::uint8_t> datagram, std::uint16_t port) {
  if (!IsOpen() && !Open(0).ok()) return false;
  const sockaddr_in address = Loopback(port);
  const int size = static_cast<int>(datagram.size());
  return sendto(socket_, reinterpret_cast<const char*>(datagram.data()), size, 0,
                reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == size;
}

void UdpEndpoint::Close() {
  if (!IsOpen()) return;
  closesocket(socket_);
  socket_ = kNoSocket;
}

bool UdpEndpoint::SetTelling(bool telling) {
  return IsOpen() &&
         WSAAsyncSelect(socket_, window_, telling ? kSocketMessage : 0, telling ? FD_READ : 0) == 0;
}

std::uint16_t UdpEndpoint::LocalPort() const {
  sockaddr_in address{};
  int size = sizeof(address);
  if (!IsOpen() || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return 0;
  }
  return ntohs(address.sin_port);
}

std::optional<UdpEndpoint::Received> UdpEndpoint::Receive(std::span<std::uint8_t> buffer) {
  while (IsOpen()) {
    sockaddr_in source{};
    int source_size = sizeof(source);
    const int size =
        recvfrom(socket_, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()),
                 0, reinterpret_cast<sockaddr*>(&source), &source_size);
    if (size >= 0) {
      return Received{buffer.first(static_cast<std::size_t>(size)), ntohs(source.sin_port)};
    }
    // Skipped: a datagram too long for the buffer, and the report that an earlier datagram from
    // this socket found no one listening (Windows gives it to the next read).
    const int error = WSAGetLastError();
    if (error != WSAEMSGSIZE && error != WSAECONNRESET) break;
  }
  return std::nullopt;
}

bool UdpEndpoint::HasWaiting() const {
  u_long waiting = 0;
  return IsOpen() && ioctlsocket(socket_, FIONREAD, &waiting) == 0 && waiting > 0;
}

void UdpEndpoint::Listen(Receiver receiver) {
  receiver_ = std::move(receiver);
  buffer_.resize(kMaxDatagram);
  on_readable_ = [this] { ReadOne(); };
}

// A notification that comes while the receiver runs is not read inside it, and Winsock tells of
// no further datagram until the next read: that read follows once the receiver has returned.
void UdpEndpoint::ReadOne() {
  told_ = true;
  if (reading_) return;
  reading_ = true;
  while (std::exchange(told_, false)) {
    if (const std::optional<Received> received = Receive(buffer_))
      receiver_(received->datagram, received->source_port);
  }
  reading_ = false;
}

}  // namespace tachlyn::win32
