// The SecondScreen port: what serving the strip to browsers on the local network needs from the
// platform. The server, the system's random source, its network interfaces and the window that
// tells the user where to point a browser.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace tachlyn {

// What the system's firewall does to connections from other devices to the program.
enum class Firewall : std::uint8_t {
  Open,    // nothing keeps them out: no firewall, or a rule lets them in
  NoRule,  // no rule for the program yet: Windows asks a user who may make one, else blocks
  Blocks,  // a rule, or the firewall's settings, keep them out
};

class SecondScreen {
 public:
  virtual ~SecondScreen() = default;
  // Opens the TCP port on the IPv4 address (empty: every address of the machine) and serves the
  // strip to requests that carry the token. A failure names the address, the port and the
  // system's text, as a port of the listener is told.
  virtual Status Start(std::string_view address, std::uint16_t port, std::string_view token) = 0;
  // Closes every connection and the port; nothing when nothing is served.
  virtual void Stop() = 0;
  // 16 bytes from the system's random source.
  virtual std::array<std::uint8_t, 16> RandomBytes() = 0;
  // The IPv4 addresses of the machine's interfaces that are up, dotted, in the system's order.
  virtual std::vector<std::string> LocalAddresses() = 0;
  // What the system's firewall does to connections from other devices, asked once serving.
  virtual Firewall FirewallCheck() = 0;
  // A window with `text` above the links, one a line, and a QR code of the first link; it stays
  // until the user closes it, and the caller goes on at once. A new one replaces an open one.
  virtual void ShowLinks(std::string_view text, std::span<const std::string> links) = 0;
};

}  // namespace tachlyn
