// Fuzz target: the second screen's decision on any request line. The input is the method, the
// path, the query's token and the number of open streams, one per line ("-" as the token line:
// no token). Nothing but GET and HEAD of the page and the event stream with exactly the token is
// ever served, and no stream beyond the eighth; the token comparison agrees with ==.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "dashboard/web/request_decision.h"

namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::abort();
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tachlyn::web::Reply;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view method = NextLine(rest);
  const std::string_view path = NextLine(rest);
  const std::string_view token_line = NextLine(rest);
  const int open_streams = static_cast<int>(NextLine(rest).size());
  const std::optional<std::string_view> token =
      token_line == "-" ? std::nullopt : std::optional(token_line);

  const Reply reply = tachlyn::web::Decide({method, path, token}, kToken, open_streams);
  const bool reading = method == "GET" || method == "HEAD";
  const bool right_token = token && *token == kToken;
  Require((reply == Reply::MethodNotAllowed) == !reading, "405 exactly for other methods");
  Require(reply != Reply::Page || (right_token && path == "/"), "the page only with the token");
  Require(reply != Reply::Events || (right_token && path == "/events" && open_streams < 8),
          "a stream only with the token and a free place");
  Require(reply != Reply::Forbidden || (reading && !right_token), "403 exactly for a bad token");
  Require(reply != Reply::Busy || (right_token && open_streams >= 8), "503 only when full");

  Require(tachlyn::web::SameToken(token_line, kToken) == (token_line == kToken),
          "the token comparison agrees with ==");
  Require(tachlyn::web::SameToken(token_line, token_line) == !token_line.empty(),
          "a token is itself unless empty");
  return 0;
}
