#include "dashboard/web/request_head.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tachlyn::web {
namespace {

using State = RequestHead::State;

TEST(RequestHeadTest, WholeAtTheFirstEmptyLineAndBoundedInSizeAndLines) {
  struct Case {
    std::string what;
    std::vector<std::string> pieces;
    State state;
  };
  const std::string line = "X-Padding: " + std::string(100, 'p') + "\r\n";
  std::string many_lines;
  for (int i = 1; i < kMaxHeadLines; ++i)
    many_lines += "a:\r\n";
  const Case cases[] = {
      {"a browser's request", {"GET / HTTP/1.1\r\nHost: a\r\n\r\n"}, State::Whole},
      {"no header lines", {"GET / HTTP/1.0\r\n\r\n"}, State::Whole},
      {"byte by byte", {"G", "ET / HTTP/1.1\r", "\n", "\r", "\n"}, State::Whole},
      {"not ended", {"GET / HTTP/1.1\r\nHost: a\r\n"}, State::Partial},
      // An empty first line is the request line, not the end.
      {"an empty first line", {"\r\n"}, State::Partial},
      // A line ended by a bare line feed is no empty line, as the library takes it.
      {"bare line feeds", {"GET / HTTP/1.1\n\n"}, State::Partial},
      {"with a body after it", {"POST / HTTP/1.1\r\n\r\nx=1"}, State::Whole},
      {"the most lines", {"GET / HTTP/1.1\r\n" + many_lines + "\r\n"}, State::Whole},
      {"a line too many", {"GET / HTTP/1.1\r\n" + many_lines, "a:\r\n\r\n"}, State::TooLarge},
      {"too many bytes", std::vector<std::string>(kMaxHeadBytes / line.size() + 1, line),
       State::TooLarge},
      {"too many bytes at once", {std::string(kMaxHeadBytes + 1, 'a')}, State::TooLarge},
      {"the most bytes", {std::string(kMaxHeadBytes - 4, 'a') + "\r\n\r\n"}, State::Whole},
  };
  for (const Case& c : cases) {
    RequestHead head;
    State state = State::Partial;
    for (const std::string& piece : c.pieces)
      state = head.Add(piece);
    EXPECT_EQ(state, c.state) << c.what;
    EXPECT_EQ(head.Now(), c.state) << c.what;
    // Nothing is kept of a head too large, and nothing more is taken once it is decided.
    if (c.state == State::TooLarge) {
      EXPECT_EQ(head.Take(), "") << c.what;
    }
  }

  RequestHead head;
  ASSERT_EQ(head.Add("GET / HTTP/1.1\r\n\r\n"), State::Whole);
  EXPECT_EQ(head.Add("GET /more HTTP/1.1\r\n\r\n"), State::Whole);
  EXPECT_EQ(head.Take(), "GET / HTTP/1.1\r\n\r\n");
}

TEST(RequestHeadTest, TheOldestGivesWayOfTheNewcomersAddressOrOfAll) {
  const std::vector<std::string> few = {"10.0.0.1", "10.0.0.2", "10.0.0.1"};
  EXPECT_EQ(MakeRoom(few, "10.0.0.1"), std::nullopt);

  std::vector<std::string> share = {"10.0.0.9"};
  share.insert(share.end(), kMaxWaitingPerAddress, "10.0.0.1");
  EXPECT_EQ(MakeRoom(share, "10.0.0.1"), 1U);
  EXPECT_EQ(MakeRoom(share, "10.0.0.2"), std::nullopt);

  std::vector<std::string> full;
  for (std::size_t i = 0; i < kMaxWaiting; ++i)
    full.push_back("10.0.1." + std::to_string(i));
  EXPECT_EQ(MakeRoom(full, "10.0.0.2"), 0U);
}

}  // namespace
}  // namespace tachlyn::web
