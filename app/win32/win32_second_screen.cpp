// winsock2.h before windows.h, which the header includes; iphlpapi.h after both.
#include <winsock2.h>
#include <ws2tcpip.h>
//
#include "app/win32/win32_second_screen.h"
//
#include <bcrypt.h>
#include <iphlpapi.h>

#include <random>

#include "app/win32/firewall_check.h"
#include "app/win32/module_path.h"

namespace tachlyn {
namespace {

// Enough for the adapters of most machines at the first call; a larger need is asked for again.
constexpr ULONG kAdapterBuffer = 16 * 1024;
// The need can grow between two calls when an adapter appears, so the call may be repeated, but
// not without end.
constexpr int kAdapterAttempts = 3;

std::string Dotted(const sockaddr* address) {
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&ipv4->sin_addr);
  return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
         std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
}

}  // namespace

std::array<std::uint8_t, 16> SystemRandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  if (BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                                     BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return bytes;
  }
  // The C runtime's rand_s, behind std::random_device, asks the same source another way.
  std::random_device device;
  // Each call yields an unsigned int, of which the cast keeps the low eight bits.
  for (std::uint8_t& byte : bytes)
    byte = static_cast<std::uint8_t>(device());
  return bytes;
}

std::vector<std::string> AdapterAddresses() {
  std::vector<std::uint8_t> buffer(kAdapterBuffer);
  ULONG size = kAdapterBuffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  for (int attempt = 0; attempt < kAdapterAttempts && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
    // A call that finds the buffer too small writes the needed size to `size`, and the next round
    // grows the buffer to it. In the first round this changes nothing.
    buffer.resize(size);
    result = GetAdaptersAddresses(
        AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
        nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  std::vector<std::string> addresses;
  // A machine without any address ends here too, as does a buffer still too small after the last
  // attempt: the list is then empty.
  if (result != NO_ERROR) return addresses;
  // The list's nodes and the addresses they point to lie inside `buffer`, which must stay
  // unchanged until the texts are built.
  for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data());
       adapter != nullptr; adapter = adapter->Next) {
    if (adapter->OperStatus != IfOperStatusUp) continue;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
      if (unicast->Address.lpSockaddr->sa_family == AF_INET)
        addresses.push_back(Dotted(unicast->Address.lpSockaddr));
    }
  }
  return addresses;
}

Firewall Win32SecondScreen::FirewallCheck() { return CheckFirewall(ModulePath()); }

void Win32SecondScreen::ShowLinks(std::string_view text, std::span<const std::string> links) {
  // The old window goes first. The assignment alone would build the new one while the old one
  // still exists.
  window_.reset();
  window_ = std::make_unique<SecondScreenWindow>(owner_, text, links);
}

}  // namespace tachlyn
