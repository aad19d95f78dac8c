/*
 * Decides the answer to a request from plain values: Decide picks a Reply from the method, token,
 * path and stream count, and StatusOf maps it to an HTTP status.
 */
#include "dashboard/web/request_decision.h"

#include <algorithm>
#include <cstddef>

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
    // A shorter guess is padded with zero bytes; the length difference has already made it fail.
    const char guess = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned char>(guess) ^ static_cast<unsigned char>(expected[i]);
  }
  // Without the second test, an empty expected token would match an empty guess.
  return difference == 0 && !expected.empty();
}

Reply Decide(const RequestLine& request, std::string_view token, int open_streams) {
  if (request.method != "GET" && request.method != "HEAD") return Reply::MethodNotAllowed;
  // Checked before the path, so a GET without the right token gets 403 whether or not the path
  // exists.
  if (!request.token || !SameToken(*request.token, token)) return Reply::Forbidden;
  if (request.path == "/") return Reply::Page;
  if (request.path != "/events") return Reply::NotFound;
  return open_streams < kMaxStreams ? Reply::Events : Reply::Busy;
}

int StatusOf(Reply reply) {
  switch (reply) {
    case Reply::Page:
    case Reply::Events:
      return 200;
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
