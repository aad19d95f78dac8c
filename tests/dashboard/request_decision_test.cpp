#include "dashboard/web/request_decision.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tachlyn::web {
namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
constexpr Destination kTo{"192.168.1.20", 61080};

TEST(RequestDecisionTest, OnlyTheTwoPathsWithTheTokenAreServed) {
  struct Case {
    std::string_view method;
    std::string_view path;
    std::optional<std::string_view> token;
    int open_streams;
    Reply reply;
  };
  const Case cases[] = {
      {"GET", "/", kToken, 0, Reply::Page},
      {"HEAD", "/", kToken, 0, Reply::Page},
      {"GET", "/events", kToken, 0, Reply::Events},
      {"GET", "/events", kToken, 7, Reply::Events},
      {"GET", "/events", kToken, 8, Reply::Busy},
      // HEAD of the stream tells whether one could be opened, without opening it.
      {"HEAD", "/events", kToken, 7, Reply::EventsHead},
      {"HEAD", "/events", kToken, 8, Reply::Busy},
      {"GET", "/", kToken, 8, Reply::Page},  // the page is served while the streams are full
      // Without the right token nothing is served and nothing told, whatever the path.
      {"GET", "/", std::nullopt, 0, Reply::Forbidden},
      {"GET", "/events", std::nullopt, 0, Reply::Forbidden},
      {"GET", "/favicon.ico", std::nullopt, 0, Reply::Forbidden},
      {"GET", "/", "", 0, Reply::Forbidden},
      {"GET", "/", "0123456789abcdef0123456789abcdeF", 0, Reply::Forbidden},
      {"GET", "/", "0123456789abcdef0123456789abcde", 0, Reply::Forbidden},
      {"GET", "/", "0123456789abcdef0123456789abcdef0", 0, Reply::Forbidden},
      {"GET", "/events", "1123456789abcdef0123456789abcdef", 8, Reply::Forbidden},
      // The right token on any other path, a file path included.
      {"GET", "/index.html", kToken, 0, Reply::NotFound},
      {"GET", "/events/", kToken, 0, Reply::NotFound},
      {"GET", "/../etc/passwd", kToken, 0, Reply::NotFound},
      {"GET", "", kToken, 0, Reply::NotFound},
      // Nothing but reading.
      {"POST", "/", kToken, 0, Reply::MethodNotAllowed},
      {"PUT", "/events", kToken, 0, Reply::MethodNotAllowed},
      // Without the token, 403 whatever the method.
      {"DELETE", "/", std::nullopt, 0, Reply::Forbidden},
      {"POST", "/events", "1123456789abcdef0123456789abcdef", 0, Reply::Forbidden},
      {"OPTIONS", "/", kToken, 0, Reply::MethodNotAllowed},
      {"get", "/", kToken, 0, Reply::MethodNotAllowed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decide({c.method, c.path, c.token, ""}, kTo, kToken, c.open_streams), c.reply)
        << c.method << " " << c.path << " " << c.token.value_or("(none)") << " " << c.open_streams;
  }
}

TEST(RequestDecisionTest, OnlyThisMachinesNamesAreAnswered) {
  struct Case {
    std::string_view host;
    bool own;
  };
  const Case cases[] = {
      {"", true},  // HTTP/1.0 sends none
      {"192.168.1.20:61080", true},
      {"localhost:61080", true},
      {"LocalHost:61080", true},
      {"192.168.1.20", false},  // the port left out means 80
      {"192.168.1.20:61081", false},
      {"192.168.1.21:61080", false},  // an address the connection did not come to
      {"127.0.0.1:61080", false},
      {"attacker.example:61080", false},  // a name rebound to this machine
      {"localhost.attacker.example:61080", false},
      {"localhost:61080:61080", false},
      {"localhos:61080", false},
      {"localhostt:61080", false},
      {"192.168.1.20:", false},
      {"[::1]:61080", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOwnHost(c.host, kTo), c.own) << c.host;
    // The Host is checked before anything else, the token and the method.
    EXPECT_EQ(Decide({"GET", "/", kToken, c.host}, kTo, kToken, 0) == Reply::ForeignHost, !c.own)
        << c.host;
    EXPECT_EQ(Decide({"POST", "/", std::nullopt, c.host}, kTo, kToken, 0),
              c.own ? Reply::Forbidden : Reply::ForeignHost)
        << c.host;
  }
  EXPECT_TRUE(IsOwnHost("127.0.0.1:61080", {"127.0.0.1", 61080}));
  EXPECT_TRUE(IsOwnHost("localhost", {"127.0.0.1", 80}));
  EXPECT_TRUE(IsOwnHost("10.0.0.2", {"10.0.0.2", 80}));
}

TEST(RequestDecisionTest, StatusOfEachReply) {
  EXPECT_EQ(StatusOf(Reply::Page), 200);
  EXPECT_EQ(StatusOf(Reply::Events), 200);
  EXPECT_EQ(StatusOf(Reply::EventsHead), 200);
  EXPECT_EQ(StatusOf(Reply::ForeignHost), 403);
  EXPECT_EQ(StatusOf(Reply::Forbidden), 403);
  EXPECT_EQ(StatusOf(Reply::NotFound), 404);
  EXPECT_EQ(StatusOf(Reply::MethodNotAllowed), 405);
  EXPECT_EQ(StatusOf(Reply::Busy), 503);
}

TEST(RequestDecisionTest, TokensAre32LowerCaseHexDigitsAndComparedWhole) {
  EXPECT_TRUE(IsToken(kToken));
  EXPECT_FALSE(IsToken(""));
  // Upper case is refused although it means the same hex value; below, g is no hex digit and the
  // last text is one digit short.
  EXPECT_FALSE(IsToken("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(IsToken("0123456789abcdef0123456789abcdeg"));
  EXPECT_FALSE(IsToken("0123456789abcdef0123456789abcde"));

  EXPECT_TRUE(SameToken(kToken, kToken));
  EXPECT_FALSE(SameToken("", ""));  // an empty token never opens anything
  // A matching beginning is not enough, whichever of the two is the longer.
  EXPECT_FALSE(SameToken(kToken.substr(0, 31), kToken));
  EXPECT_FALSE(SameToken(std::string(kToken) + "0", kToken));
}

}  // namespace
}  // namespace tachlyn::web
