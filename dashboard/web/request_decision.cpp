/*
 * Turns a request's Host, token, method and path into one Reply, and that into an HTTP status,
 * keeping no state. The checks run in a fixed order, Host and token first, so a request without
 * the right token learns nothing of which paths exist. Open streams are only compared with the
 * limit here; counting them is left to the caller.
 */
#include "dashboard/web/request_decision.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tachlyn::web {

bool IsToken(std::string_view text) {
  return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool SameToken(std::string_view given, std::string_view expected) {
  // Every byte of `expected` is compared whatever came before, so the time taken tells nothing
  // about how much of a guess was right.
  unsigned difference = given.size() == expected.size() ? 0U : 1U;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Zero bytes stand in past the end of a shorter guess; the lengths have already decided the
    // result.
    const char guess = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned char>(guess) ^ static_cast<unsigned char>(expected[i]);
  }
  // An empty `expected` matches nothing, or an unset token would admit an empty one.
  return difference == 0 && !expected.empty();
}

bool IsOwnHost(std::string_view host, const Destination& to) {
  if (host.empty()) return true;
  constexpr std::uint16_t kDefaultPort = 80;
  const std::size_t colon = host.rfind(':');
  // "localhost:8080" gives the name "localhost"; without a colon, npos keeps the whole host.
  const std::string_view name = host.substr(0, colon);
  if (colon == std::string_view::npos) {
    if (to.port != kDefaultPort) return false;
  } else if (host.substr(colon + 1) != std::to_string(to.port)) {
    return false;
  }
  // Host names are compared without regard to case.
  constexpr std::string_view kLocalhost = "localhost";
  // Bit 0x20 turns 'L' (0x4C) into 'l' (0x6C); kLocalhost is lower case already.
  const bool localhost = std::equal(name.begin(), name.end(), kLocalhost.begin(), kLocalhost.end(),
                                    [](char a, char b) { return (a | 0x20) == b; });
  return localhost || (!to.address.empty() && name == to.address);
}

Reply Decide(const RequestLine& request, const Destination& to, std::string_view token,
             int open_streams) {
  if (!IsOwnHost(request.host, to)) return Reply::ForeignHost;
  if (!request.token || !SameToken(*request.token, token)) return Reply::Forbidden;
  const bool head = request.method == "HEAD";
  if (request.method != "GET" && !head) return Reply::MethodNotAllowed;
  if (request.path == "/") return Reply::Page;
  if (request.path != "/events") return Reply::NotFound;
  // This precedes the choice below, so with 8 streams open a HEAD gets Busy too.
  if (open_streams >= kMaxStreams) return Reply::Busy;
  return head ? Reply::EventsHead : Reply::Events;
}

int StatusOf(Reply reply) {
  switch (reply) {
    case Reply::Page:
    case Reply::Events:
    case Reply::EventsHead:
      return 200;
    case Reply::ForeignHost:
    case Reply::Forbidden:
      return 403;
    case Reply::NotFound:
      return 404;
    case Reply::MethodNotAllowed:
      return 405;
    case Reply::Busy:
      return 503;
  }
  return 500;
}

}  // namespace tachlyn::web
