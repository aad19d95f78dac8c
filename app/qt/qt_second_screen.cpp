#include "app/qt/qt_second_screen.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/random.h>

#include <cerrno>
#include <memory>
#include <random>

namespace tachlyn {

std::array<std::uint8_t, 16> SystemRandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  // getrandom may give fewer bytes than asked: after 10 of 16, the next round asks for 6 at offset
  // 10. An interrupted call is repeated; another error leaves the loop with the array short.
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // A kernel without getrandom (older than 3.17) has the same source as a device.
  if (filled < bytes.size()) {
    std::random_device device("/dev/urandom");
    // Refills the whole array, keeping the low 8 bits of each drawn number.
    for (std::uint8_t& byte : bytes)
      byte = static_cast<std::uint8_t>(device());
  }
  return bytes;
}

// From the system rather than QNetworkInterface, which would load Qt's network library (some 2 MB
// of resident memory with what it links) for this alone.
std::vector<std::string> InterfaceAddresses() {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, freeifaddrs);
  constexpr unsigned kUsable = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
        (entry->ifa_flags & kUsable) != kUsable)
      continue;
    std::array<char, INET_ADDRSTRLEN> text{};
    const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
    if (inet_ntop(AF_INET, &address, text.data(), text.size()) != nullptr)
      addresses.emplace_back(text.data());
  }
  return addresses;
}

void QtSecondScreen::ShowLinks(std::string_view text, std::span<const std::string> links) {
  // The old window deletes itself once closed, so the pointer can move on to the new one.
  if (dialog_) dialog_->close();
  dialog_ = new SecondScreenDialog(parent_, text, links);
  dialog_->show();
}

}  // namespace tachlyn
