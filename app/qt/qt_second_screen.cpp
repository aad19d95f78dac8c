/*
 * Supplies the second screen with what it takes from the system: random bytes, the addresses of
 * active interfaces, and a window for the links.
 */
#include "app/qt/qt_second_screen.h"

#include <sys/random.h>

#include <QNetworkInterface>
#include <cerrno>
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

std::vector<std::string> InterfaceAddresses() {
  std::vector<std::string> addresses;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
      continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
        addresses.push_back(entry.ip().toString().toStdString());
    }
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
