// The second screen's server under the requests of someone on the network without the token:
// heads that never end, senders that trickle, connections that send nothing. Each attack runs
// for a bounded time and count from another loopback address than the honest page's, and the
// page must load within a second meanwhile, with the program's memory within 10 MB of its start.
#include <gtest/gtest.h>
#include <httplib.h>

#ifdef _WIN32
#include <windows.h>
//
#include <psapi.h>
#else
#include <unistd.h>

#include <fstream>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dashboard/web/listen_socket.h"
#include "dashboard/web/second_screen_server.h"
#include "dashboard/web/strip_page.h"
#include "support/eventually.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kToken = "00112233445566778899aabbccddeeff";
constexpr const char* kAttacker = "127.0.0.2";
constexpr std::size_t kMemorySlack = 10 * 1024 * 1024;

std::size_t ResidentBytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.WorkingSetSize;
#else
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// A connection from the attacker's address, made by hand: nothing a client library would refuse
// to send is kept from the server.
class RawConnection {
 public:
  explicit RawConnection(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, kAttacker, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connected_ = bind(socket_, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
                 connect(socket_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    httplib::detail::set_nonblocking(socket_, true);
  }
  ~RawConnection() { httplib::detail::close_socket(socket_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  [[nodiscard]] bool Connected() const { return connected_; }
  // Sends what the connection takes now; false once the server has closed it.
  bool Send(std::string_view bytes) {
    if (Closed()) return false;
    const std::ptrdiff_t sent = web::SendSome(socket_, bytes.data(), bytes.size());
    return sent >= 0 || web::WouldBlock();
  }
  // Whether the server has closed the connection (what it sent before is read and dropped).
  bool Closed() {
    std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t got = httplib::detail::read_socket(socket_, buffer.data(), buffer.size(), 0);
      if (got > 0) continue;
      return got == 0 || !web::WouldBlock();
    }
  }

 private:
  socket_t socket_;
  bool connected_ = false;
};

class SecondScreenAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.Start({"", 0, std::string(kToken)}).error(), "");
    start_memory = ResidentBytes();
  }

  // How long the honest page takes to load, as a phone's browser asks for it.
  Clock::duration LoadPage() {
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(5s);
    const auto start = Clock::now();
    const httplib::Result page = client.Get("/?token=" + std::string(kToken));
    const auto took = Clock::now() - start;
    EXPECT_TRUE(page && page->status == 200 && page->body == web::kStripPage);
    return took;
  }

  // Runs `attack` until it says it is done or `length` has passed, loading the page meanwhile;
  // each load must take under a second.
  void During(Clock::duration length, const std::function<bool()>& attack) {
    bool done = false;
    std::thread attacker([&] {
      const auto end = Clock::now() + length;
      while (Clock::now() < end && !attack()) {
      }
      done = true;
    });
    int loads = 0;
    do {
      EXPECT_LT(LoadPage(), 1s);
      ++loads;
      std::this_thread::sleep_for(100ms);
    } while (!done);
    attacker.join();
    EXPECT_GE(loads, 1);
    EXPECT_LT(ResidentBytes(), start_memory + kMemorySlack);
  }

  SecondScreenServer server;
  std::size_t start_memory = 0;
};

TEST_F(SecondScreenAttackTest, HeadsThatNeverEndAreCutOff) {
  constexpr int kFloods = 8;
  constexpr std::size_t kMostBytes = 64 * 1024 * 1024;  // each, if it were never cut off
  std::vector<std::unique_ptr<RawConnection>> floods;
  for (int i = 0; i < kFloods; ++i) {
    floods.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(floods.back()->Connected());
    ASSERT_TRUE(floods.back()->Send("GET /?token=0 HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  std::string lines;
  for (int i = 0; i < 1024; ++i)
    lines += "X-Line-" + std::to_string(i) + ": value\r\n";
  std::vector<std::size_t> sent(kFloods, 0);
  std::vector<bool> open(kFloods, true);
  During(3s, [&] {
    bool any = false;
    for (int i = 0; i < kFloods; ++i) {
      if (!open[i] || sent[i] > kMostBytes) continue;
      open[i] = floods[i]->Send(lines);
      sent[i] += lines.size();
      any = any || open[i];
    }
    return !any;
  });
  for (int i = 0; i < kFloods; ++i)
    EXPECT_FALSE(open[i]) << "flood " << i << " is still open after " << sent[i] << " bytes";
}

TEST_F(SecondScreenAttackTest, SlowSendersAreDroppedTwoSecondsAfterTheirFirstByte) {
  constexpr int kSlow = 20;
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < kSlow; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(slow.back()->Connected());
  }
  const std::string request = "GET /?token=" + std::string(kToken) + " HTTP/1.1\r\n";
  const auto start = Clock::now();
  std::size_t next = 0;
  During(4s, [&] {
    // A byte on every connection every 100 ms, far too slow for a request to come whole.
    const char byte = request[next++ % request.size()];
    bool any = false;
    for (const auto& connection : slow)
      any = connection->Send({&byte, 1}) || any;
    std::this_thread::sleep_for(100ms);
    return !any;
  });
  const auto took = Clock::now() - start;
  for (const auto& connection : slow)
    EXPECT_TRUE(connection->Closed());
  EXPECT_LT(took, 3500ms) << "a request was kept past its time";
}

TEST_F(SecondScreenAttackTest, ConnectionsThatSendNothingMakeWay) {
  constexpr int kIdle = 200;
  std::vector<std::unique_ptr<RawConnection>> idle;
  During(1500ms, [&] {
    if (idle.size() < kIdle) {
      idle.push_back(std::make_unique<RawConnection>(server.Port()));
      EXPECT_TRUE(idle.back()->Connected());
    }
    return false;
  });
  // Each was dropped, to make way or in its time.
  EXPECT_TRUE(testing::Eventually(
      [&] {
        return std::all_of(idle.begin(), idle.end(), [](const auto& c) { return c->Closed(); });
      },
      5s));
}

}  // namespace
}  // namespace tachlyn
