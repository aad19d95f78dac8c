#include "dashboard/web/second_screen_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dashboard/web/forbidden_page.h"
#include "dashboard/web/strip_page.h"
#include "support/eventually.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;
using ::testing::EndsWith;
using ::testing::StartsWith;

constexpr std::string_view kToken = "00112233445566778899aabbccddeeff";
constexpr auto kPatience = 15s;  // far more than anything here takes; a bound, not a timing

std::string EventsPath() { return "/events?token=" + std::string(kToken); }

// A client that reads a stream on a thread of its own. A stalling one reads the first piece of
// the stream and then nothing more until released, as a browser that has stopped reading.
class StreamReader {
 public:
  StreamReader(std::uint16_t port, std::string path, bool stall = false)
      : stall_(stall), client_("127.0.0.1", port) {
    // Set before the thread begins to use the client. It bounds the wait for the next bytes, not
    // the length of the whole stream.
    client_.set_read_timeout(kPatience);
    // Started last, when every member used by the callbacks is ready. The path moves into the
    // lambda because the parameter is gone once the constructor returns.
    thread_ = std::thread([this, path = std::move(path)] {
      client_.Get(
          path,
          [this](const httplib::Response& response) {
            // Runs once the headers are in and before any of the body; returning true lets the
            // body follow.
            const std::scoped_lock lock(mutex_);
            status_ = response.status;
            content_type_ = response.get_header_value("Content-Type");
            changed_.notify_all();
            return true;
          },
          [this](const char* data, std::size_t length) {
            std::unique_lock lock(mutex_);
            received_.append(data, length);
            changed_.notify_all();
            // The wait gives up the mutex, so the test thread can still search received_. As long
            // as this callback does not return, the client reads nothing more from the socket, and
            // what the server sends piles up.
            if (stall_) changed_.wait(lock, [this] { return released_; });
            // False cancels the request, so a released reader ends with its next piece of data.
            return !released_;
          });
      // Reached however the request ended: refused, closed by the server, cancelled or never
      // connected. Status and WaitForEnd need not sit out their full time then.
      const std::scoped_lock lock(mutex_);
      ended_ = true;
      changed_.notify_all();
    });
  }
  // The order matters: Release frees a stalled callback, stop ends a read that is still blocked,
  // and only then can the join return.
  ~StreamReader() {
    Release();
    client_.stop();
    thread_.join();
  }
  // The thread keeps a pointer to this object, which therefore must stay where it is; a list of
  // readers holds them by unique_ptr.
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Returns false if the text has not come within kPatience.
  bool WaitFor(std::string_view text) {
    std::size_t from = 0;  // what was searched already is not searched again
    return Wait([&] {
      if (received_.find(text, from) != std::string::npos) return true;
      // A text can arrive split over two pieces, so its possible beginning at the end is searched
      // again. With 100 bytes received and a text of 12, the next search starts at 89, the first
      // place where a match could still be incomplete. The size test keeps the unsigned
      // subtraction from wrapping.
      from = received_.size() < text.size() ? 0 : received_.size() - text.size() + 1;
      return false;
    });
  }
  bool WaitForEnd() {
    return Wait([this] { return ended_; });
  }
  // Gives 0 if no response headers came before the request ended or the time ran out.
  int Status() {
    Wait([this] { return status_ != 0 || ended_; });
    const std::scoped_lock lock(mutex_);
    return status_;
  }
  // Does not wait: call it after Status or WaitFor, or it may still be empty.
  std::string ContentType() {
    const std::scoped_lock lock(mutex_);
    return content_type_;
  }
  void Release() {
    const std::scoped_lock lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  // Call it without holding the mutex, which it takes itself. The condition runs with the mutex
  // held and so may read the fields directly.
  bool Wait(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, done);
  }

  const bool stall_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string received_;
  std::string content_type_;
  int status_ = 0;
  bool released_ = false;
  bool ended_ = false;
  httplib::Client client_;
  std::thread thread_;
};

class SecondScreenServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.Start({"127.0.0.1", 0, std::string(kToken)}).error(), "");
    ASSERT_TRUE(server.Running());
    ASSERT_NE(server.Port(), 0);
  }

  // With `host` empty the client sends the Host a browser would, the address and the port.
  httplib::Result Request(const std::string& method, const std::string& path,
                          const std::string& host = "") {
    httplib::Client client("127.0.0.1", server.Port());
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!host.empty()) request.set_header("Host", host);
    if (method == "POST") request.body = "x=1";
    // As a browser asks: the page must still come as it is, with nothing spent compressing it.
    request.set_header("Accept-Encoding", "gzip, deflate, br");
    client.set_decompress(false);
    return client.send(request);
  }

  SecondScreenServer server;
};

void ExpectSafetyHeaders(const httplib::Response& response) {
  EXPECT_EQ(response.get_header_value("Cache-Control"), "no-store");
  EXPECT_EQ(response.get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(response.get_header_value("Referrer-Policy"), "no-referrer");
  EXPECT_EQ(response.get_header_value("Content-Security-Policy"),
            "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
            "img-src data:; font-src data:; media-src data:; connect-src 'self'");
}

TEST_F(SecondScreenServerTest, ServesThePageFromMemory) {
  const httplib::Result page = Request("GET", "/?token=" + std::string(kToken));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->body, web::kStripPage);
  EXPECT_FALSE(page->has_header("Content-Encoding"));
  ExpectSafetyHeaders(*page);

  const httplib::Result head = Request("HEAD", "/?token=" + std::string(kToken));
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->body, "");
}

TEST_F(SecondScreenServerTest, RefusesWhatItDoesNotServe) {
  const std::string token = "token=" + std::string(kToken);
  const std::string own = "127.0.0.1:" + std::to_string(server.Port());
  constexpr std::string_view kText = "text/plain; charset=utf-8";
  constexpr std::string_view kHtml = "text/html; charset=utf-8";
  struct Case {
    std::string method;
    std::string path;
    std::string host;
    int status;
    std::string_view content_type;
  };
  const Case cases[] = {
      {"GET", "/", "", 403, kHtml},
      {"GET", "/events", "", 403, kHtml},
      {"GET", "/?token=00112233445566778899aabbccddeefe", "", 403, kHtml},
      {"GET", "/?token=", "", 403, kHtml},
      {"GET", "/Tachlyn.ini", "", 403, kHtml},
      // Without the token, whatever the method.
      {"POST", "/", "", 403, kHtml},
      {"DELETE", "/events", "", 403, kHtml},
      {"GET", "/Tachlyn.ini?" + token, "", 404, kText},
      {"GET", "/..%2F..%2Fetc%2Fpasswd?" + token, "", 404, kText},
      {"GET", "/events/?" + token, "", 404, kText},
      {"POST", "/?" + token, "", 405, kText},
      {"DELETE", "/events?" + token, "", 405, kText},
      {"OPTIONS", "/?" + token, "", 405, kText},
      // A name that is not this machine's, as a rebound name gives it, with the token or not.
      {"GET", "/?" + token, "rebound.example:" + std::to_string(server.Port()), 403, kText},
      {"GET", "/events?" + token, "127.0.0.1:1", 403, kText},
      {"POST", "/", "rebound.example", 403, kText},
      {"GET", "/?" + token, "localhost:" + std::to_string(server.Port()), 200, kHtml},
      {"GET", "/?" + token, own, 200, kHtml},
  };
  for (const Case& c : cases) {
    const std::string what = c.method + " " + c.path + " " + c.host;
    const httplib::Result result = Request(c.method, c.path, c.host);
    ASSERT_TRUE(result) << what;
    EXPECT_EQ(result->status, c.status) << what;
    EXPECT_EQ(result->get_header_value("Content-Type"), c.content_type) << what;
    ExpectSafetyHeaders(*result);
    EXPECT_EQ(result->get_header_value("Allow"), c.status == 405 ? "GET, HEAD" : "") << what;
    if (c.status == 200) continue;
    // A wrong token gets the page that says so; every other refusal a line of text.
    if (c.content_type == kHtml) {
      EXPECT_EQ(result->body, web::kForbiddenPage) << what;
    } else {
      EXPECT_THAT(result->body, EndsWith(".\n")) << what;
    }
  }
}

TEST_F(SecondScreenServerTest, StreamSendsTheStateThenChangesThenThatItIsAlive) {
  StripState state;
  state.SetCaption(Label::lblSpeedFG, "123");
  // Published before anyone is connected: the server has to keep the state for the next stream to
  // begin with.
  server.Publish(state);
  StreamReader reader(server.Port(), EventsPath());
  EXPECT_EQ(reader.Status(), 200);
  EXPECT_EQ(reader.ContentType(), "text/event-stream");
  ASSERT_TRUE(reader.WaitFor("event: state\ndata: " + StateJson(state) + "\n\n"));

  state.SetCaption(Label::lblGear, "3");
  state.SetCell(1, 2, "Ann \"Ä\"");
  // Two setters but one Publish, so both differences arrive in a single event.
  server.Publish(state);
  EXPECT_TRUE(
      reader.WaitFor("event: change\ndata: "
                     R"({"labels":{"lblGear":{"text":"3"}},"grid":{"cells":[[1,2,"Ann \"Ä\""]]}})"
                     "\n\n"));
  // Nothing was published for this one; the server sends it by itself.
  EXPECT_TRUE(reader.WaitFor("event: alive\ndata: {}\n\n"));

  // A browser that connects again gets the whole state as it is now.
  StreamReader again(server.Port(), EventsPath());
  EXPECT_TRUE(again.WaitFor("event: state\ndata: " + StateJson(state) + "\n\n"));
}

TEST_F(SecondScreenServerTest, NinthStreamIsRefusedAndStopEndsEveryStream) {
  // HEAD tells a page whether a stream could be opened, without opening one.
  const httplib::Result room = Request("HEAD", EventsPath());
  ASSERT_TRUE(room);
  EXPECT_EQ(room->status, 200);
  EXPECT_EQ(server.OpenStreams(), 0);
  std::vector<std::unique_ptr<StreamReader>> readers;
  for (int i = 0; i < 8; ++i) {
    readers.push_back(std::make_unique<StreamReader>(server.Port(), EventsPath()));
  }
  ASSERT_TRUE(testing::Eventually([&] { return server.OpenStreams() == 8; }, kPatience));
  StreamReader ninth(server.Port(), EventsPath());
  EXPECT_EQ(ninth.Status(), 503);
  EXPECT_TRUE(ninth.WaitFor("Too many screens are connected."));
  // HEAD tells a page why its stream was refused, without taking a place.
  const httplib::Result full = Request("HEAD", EventsPath());
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, 503);
  // The page is still served.
  const httplib::Result page = Request("GET", "/?token=" + std::string(kToken));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);

  const std::uint16_t port = server.Port();
  server.Stop();
  EXPECT_FALSE(server.Running());
  EXPECT_EQ(server.OpenStreams(), 0);
  // Every stream is told that the program has gone before it ends.
  for (const auto& reader : readers) {
    EXPECT_TRUE(reader->WaitFor("event: goodbye\ndata: {}\n\n"));
    EXPECT_TRUE(reader->WaitForEnd());
  }
  // The port is free again at once, for the next start.
  EXPECT_EQ(server.Start({"127.0.0.1", port, std::string(kToken)}).error(), "");
}

// More requests at once from one address than it may have waiting: a connection whose head has
// come is never taken for an idle one and dropped to make room.
TEST_F(SecondScreenServerTest, ManyPagesAtOnceFromOneAddressAreAllServed) {
  constexpr int kPages = 24;
  std::vector<int> statuses(kPages, 0);
  std::vector<std::thread> loads;
  for (int i = 0; i < kPages; ++i) {
    loads.emplace_back([&, i] {
      const httplib::Result page = Request("GET", "/?token=" + std::string(kToken));
      statuses[i] = page ? page->status : -1;
    });
  }
  for (std::thread& load : loads)
    load.join();
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), kPages);
}

TEST_F(SecondScreenServerTest, StreamThatTakesNothingIsNeverQueuedForAndIsDropped) {
  StreamReader stalled(server.Port(), EventsPath(), /*stall=*/true);
  // Once this text is in, the reader has stopped reading, and the flood below meets a stream that
  // is already stalled.
  ASSERT_TRUE(stalled.WaitFor("event: state"));

  // Large changes, one after the other, until the stalled stream has filled every buffer on its
  // way and is given up.
  StripState state;
  int round = 0;
  const bool dropped = testing::Eventually(
      [&] {
        ++round;
        for (const Label label : kAllLabels) {
          // The letter moves on each round, so every text differs from the last one and the change
          // is full size each time. A label of value 3 gets 'e' in round 1 and 'f' in round 2.
          const int letter = (round + static_cast<int>(label)) % 26;
          state.SetCaption(label, std::string(20000, static_cast<char>('a' + letter)));
        }
        server.Publish(state);
        // The stalled stream is the only one, so 0 means that it was dropped.
        return server.OpenStreams() == 0;
      },
      kPatience);
  EXPECT_TRUE(dropped);
  // Never more than one event held for a stream, however far behind it was.
  EXPECT_LE(server.MostBufferedBytes(), StateJson(state).size() + 64);

  // The server goes on serving: a new stream gets the latest state.
  state.SetCaption(Label::lblGear, "last");
  server.Publish(state);
  StreamReader next(server.Port(), EventsPath());
  // The comma after the text belongs to a whole state, where the colour follows; a change of the
  // caption alone would close with a brace.
  EXPECT_TRUE(next.WaitFor(R"("lblGear":{"text":"last",)"));
}

TEST_F(SecondScreenServerTest, APortThatCannotBeOpenedIsTold) {
  SecondScreenServer second;
  const std::string taken = second.Start({"127.0.0.1", server.Port(), std::string(kToken)}).error();
  EXPECT_THAT(taken,
              StartsWith("Cannot listen on 127.0.0.1:" + std::to_string(server.Port()) + ": "));
#ifdef _WIN32
  // Wine has no texts for Winsock's errors, only their numbers.
  EXPECT_GT(taken.size(), std::string_view("Cannot listen on 127.0.0.1:1: ").size() + 5);
#else
  EXPECT_THAT(taken, EndsWith(std::strerror(EADDRINUSE)));
#endif
  EXPECT_FALSE(second.Running());

  EXPECT_THAT(second.Start({"127.0.0.1", 0, "not a token"}).error(),
              StartsWith("Cannot listen on 127.0.0.1:0: the token is not"));
  EXPECT_THAT(second.Start({"198.51.100.7", 0, std::string(kToken)}).error(),
              StartsWith("Cannot listen on 198.51.100.7:0: "));
  EXPECT_FALSE(second.Running());
}

}  // namespace
}  // namespace tachlyn
