// The second screen: the strip served to browsers on other devices. One page and a stream of
// Server-Sent Events with the strip's state, from threads of the server's own; every request must
// carry the token, and nothing a request says can change anything in the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/status.h"
#include "dashboard/strip_state.h"

namespace tachlyn {

struct SecondScreenAddress {
  std::string address;     // empty: every IPv4 address of the machine
  std::uint16_t port = 0;  // 0: any free port (Port() tells which)
  std::string token;       // 32 lower-case hexadecimal digits
};

class SecondScreenServer {
 public:
  SecondScreenServer();
  ~SecondScreenServer();  // stops
  SecondScreenServer(const SecondScreenServer&) = delete;
  SecondScreenServer& operator=(const SecondScreenServer&) = delete;

  // Opens the port and serves (a running server is stopped first); a failure's reason reads
  // "Cannot listen on ADDRESS:PORT: the system's text".
  Status Start(const SecondScreenAddress& where);
  // Ends every stream, closes the port and joins the server's threads.
  void Stop();
  [[nodiscard]] bool Running() const;
  // The port listened on.
  [[nodiscard]] std::uint16_t Port() const;

  // The strip's state as it is now; called from the UI thread, at most once a frame. Each stream
  // sends what differs from what it sent last, at most once every 16 ms.
  void Publish(const StripState& state);

  // Called on a thread of the server whenever a stream opens, so that the strip's state is
  // published only while a page follows it; set before Start.
  void OnStreamOpened(std::function<void()> opened);

  // The event streams open now.
  [[nodiscard]] int OpenStreams() const;
  // The most bytes one stream has held for sending at once since the start: one event, since a
  // stream that cannot send keeps no queue.
  [[nodiscard]] std::size_t MostBufferedBytes() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tachlyn
