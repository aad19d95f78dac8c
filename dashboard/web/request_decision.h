// What the second screen answers to a request, decided from the request line alone: the method,
// the path and the token of the query. The page and the event stream are the only things served;
// every request must carry the token.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tachlyn::web {

enum class Reply : std::uint8_t {
  Page,              // 200, the page
  Events,            // 200, the event stream
  Forbidden,         // 403: no token, or not the right one
  NotFound,          // 404: the right token on a path that is neither
  MethodNotAllowed,  // 405: anything but GET and HEAD
  Busy,              // 503: every stream taken
};

struct RequestLine {
  std::string_view method;
  std::string_view path;
  std::optional<std::string_view> token;  // the query's token, when it has one
};

inline constexpr int kMaxStreams = 8;
inline constexpr std::size_t kTokenLength = 32;

// Whether a token has the form of ours: 32 lower-case hexadecimal digits.
bool IsToken(std::string_view text);
// Whether `given` is `expected`, in a time that does not depend on where they differ.
bool SameToken(std::string_view given, std::string_view expected);

Reply Decide(const RequestLine& request, std::string_view token, int open_streams);
int StatusOf(Reply reply);

}  // namespace tachlyn::web
