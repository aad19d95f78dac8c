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
#include <cstdint>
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
constexpr std::size_t kMemorySlack = std::size_t{10} * 1024 * 1024;
// AddressSanitizer keeps freed memory in its quarantine: the program's memory is then no measure
// of what it holds.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryTells = false;
#else
constexpr bool kMemoryTells = true;
#endif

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
    Clock::duration slowest{};
    do {
      const Clock::duration took = LoadPage();
      EXPECT_LT(took, 1s);
      slowest = std::max(slowest, took);
      ++loads;
      std::this_thread::sleep_for(100ms);
    } while (!done);
    attacker.join();
    EXPECT_GE(loads, 1);
    const std::size_t memory = ResidentBytes();
    if (kMemoryTells) {
      EXPECT_LT(memory, start_memory + kMemorySlack);
    }
    // For the test's report (--gtest_output): the figures of BENCHMARKS.md.
    RecordProperty("page_loads", loads);
    RecordProperty(
        "slowest_page_us",
        static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(slowest).count()));
    RecordProperty("memory_growth_kib", static_cast<int>((static_cast<std::int64_t>(memory) -
                                                          static_cast<std::int64_t>(start_memory)) /
                                                         1024));
  }

  SecondScreenServer server;
  std::size_t start_memory = 0;
};

TEST_F(SecondScreenAttackTest, HeadsThatNeverEndAreCutOff) {
  // 8 at a time for 1.5 s, each replaced by a new one once cut off, at most 20,000 in all; each
  // would send up to 64 MB of header lines if it were never cut off.
  constexpr int kAtOnce = 8;
  constexpr int kFloods = 20000;
  constexpr std::size_t kMostBytes = std::size_t{64} * 1024 * 1024;
  std::string lines;
  for (int i = 0; i < 1024; ++i)
    lines += "X-Line-" + std::to_string(i) + ": value\r\n";
  struct Flood {
    std::unique_ptr<RawConnection> connection;
    std::size_t sent = 0;
  };
  std::vector<Flood> floods(kAtOnce);
  int started = 0;
  int cut_off = 0;
  std::size_t most_sent = 0;
  const auto end_of_last = [&](Flood& flood) {
    EXPECT_LT(flood.sent, kMostBytes) << "a head was never cut off";
    most_sent = std::max(most_sent, flood.sent);
    ++cut_off;
    flood = {};
  };
  During(1500ms, [&] {
    bool any = false;
    for (Flood& flood : floods) {
      if (flood.connection == nullptr && started < kFloods) {
        flood = {std::make_unique<RawConnection>(server.Port())};
        ++started;
        EXPECT_TRUE(flood.connection->Connected());
        flood.connection->Send("GET /?token=0 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      }
      if (flood.connection == nullptr) continue;
      any = true;
      if (flood.sent < kMostBytes && flood.connection->Send(lines)) {
        flood.sent += lines.size();
        continue;
      }
      end_of_last(flood);
    }
    return !any;
  });
  // Those still sending when the time was up are cut off as well.
  for (Flood& flood : floods) {
    if (flood.connection == nullptr) continue;
    while (flood.sent < kMostBytes && flood.connection->Send(lines))
      flood.sent += lines.size();
    end_of_last(flood);
  }
  EXPECT_EQ(cut_off, started);
  RecordProperty("floods_cut_off", cut_off);
  RecordProperty("most_bytes_one_flood_sent", static_cast<int>(most_sent));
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
  RecordProperty(
      "all_dropped_after_ms",
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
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
