// Fuzz target: the second screen's decision on any request line. The input is the method, the
// path, the query's token, the number of open streams and the Host, one per line ("-" as the
// token line: no token). Nothing but GET and HEAD of the page and the event stream with exactly
// the token and one of this machine's names is ever served, and no stream beyond the eighth; the
// token comparison agrees with ==.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "dashboard/web/request_decision.h"

namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
constexpr tachlyn::web::Destination kTo{"10.1.2.3", 61080};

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
  const std::string_view host = NextLine(rest);
  const std::optional<std::string_view> token =
      token_line == "-" ? std::nullopt : std::optional(token_line);

  const Reply reply = tachlyn::web::Decide({method, path, token, host}, kTo, kToken, open_streams);
  const bool reading = method == "GET" || method == "HEAD";
  const bool right_token = token && *token == kToken;
  // Whatever the case of "localhost", nothing else than these names is this machine's.
  std::string lower(host);
  for (char& c : lower)
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const bool own_host = host.empty() || host == "10.1.2.3:61080" || lower == "localhost:61080";
  const bool answered = reply != Reply::ForeignHost;
  Require(answered == own_host, "exactly this machine's names are answered");
  Require(!answered || (reply == Reply::MethodNotAllowed) == (right_token && !reading),
          "405 exactly for other methods with the token");
  Require(reply != Reply::Page || (right_token && path == "/"), "the page only with the token");
  Require(reply != Reply::Events ||
              (right_token && method == "GET" && path == "/events" && open_streams < 8),
          "a stream only with the token and a free place");
  Require(!answered || (reply == Reply::Forbidden) == !right_token, "403 exactly for a bad token");
  Require(reply != Reply::Busy || (right_token && open_streams >= 8), "503 only when full");

  Require(tachlyn::web::SameToken(token_line, kToken) == (token_line == kToken),
          "the token comparison agrees with ==");
  Require(tachlyn::web::SameToken(token_line, token_line) == !token_line.empty(),
          "a token is itself unless empty");
  return 0;
}
