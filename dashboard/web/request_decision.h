// What the second screen answers to a request, decided from the request line and its Host alone:
// the Host, the method, the path and the token of the query. The page and the event stream are
// the only things served; every request must carry the token and name this machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tachlyn::web {

enum class Reply : std::uint8_t {
  Page,              // 200, the page
  Events,            // 200, the event stream
  EventsHead,        // 200, HEAD of the event stream: a stream could be opened now
  ForeignHost,       // 403: a Host that is not this machine's (as DNS rebinding gives)
  Forbidden,         // 403: no token, or not the right one
  NotFound,          // 404: the right token on a path that is neither
  MethodNotAllowed,  // 405: the right token, but anything but GET and HEAD
  Busy,              // 503: every stream taken
};

struct RequestLine {
  std::string_view method;
  std::string_view path;
  std::optional<std::string_view> token;  // the query's token, when it has one
  std::string_view host;                  // the Host header; empty when there is none
};

// Where the request came to: the address of this machine that the connection reached, dotted,
// and the port listened on.
struct Destination {
  std::string_view address;
  std::uint16_t port = 0;
};

inline constexpr int kMaxStreams = 8;
inline constexpr std::size_t kTokenLength = 32;

// Whether a token has the form of ours: 32 lower-case hexadecimal digits.
bool IsToken(std::string_view text);
// Whether `given` is `expected`, in a time that does not depend on where they differ.
bool SameToken(std::string_view given, std::string_view expected);
// Whether a Host names this machine: empty, `localhost` or the address the connection came to,
// with the port (which a browser leaves out for port 80 alone).
bool IsOwnHost(std::string_view host, const Destination& to);

Reply Decide(const RequestLine& request, const Destination& to, std::string_view token,
             int open_streams);
int StatusOf(Reply reply);

}  // namespace tachlyn::web
