// The frames that feed the server run only while a page follows the strip: paused while no
// stream is open, resumed by the server as one opens, and paused again once it has gone.
#include "app/served_second_screen.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "headless/platform_log.h"
#include "headless/recording_view.h"
#include "support/eventually.h"

namespace tachlyn {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kToken = "00112233445566778899aabbccddeeff";

// Frames that run while resumed, each called by the test as a platform's timer would call it.
class CountedFrames final : public ServedSecondScreen {
 public:
  using ServedSecondScreen::Frame;
  using ServedSecondScreen::ServedSecondScreen;

  std::array<std::uint8_t, 16> RandomBytes() override { return {}; }
  std::vector<std::string> LocalAddresses() override { return {}; }
  Firewall FirewallCheck() override { return Firewall::Open; }
  void ShowLinks(std::string_view, std::span<const std::string>) override {}

  std::atomic<bool> running = false;
  std::atomic<int> resumed = 0;

 private:
  void ResumeFrames() override {
    running = true;
    ++resumed;
  }
  void PauseFrames() override { running = false; }
};

TEST(ServedSecondScreenTest, FramesRunOnlyWhileAStreamIsOpen) {
  PlatformLog log;
  RecordingView window(log);
  MirrorView strip(window);
  SecondScreenServer server;
  CountedFrames frames(server, strip);
  ASSERT_EQ(frames.Start("127.0.0.1", 0, kToken).error(), "");
  EXPECT_FALSE(frames.running);

  // A page that is loaded starts nothing; a stream does.
  httplib::Client page("127.0.0.1", server.Port());
  ASSERT_TRUE(page.Get("/?token=" + std::string(kToken)));
  EXPECT_FALSE(frames.running);
  std::atomic<bool> got_change = false;
  std::thread stream([&] {
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(15s);
    client.Get("/events?token=" + std::string(kToken), [&](const char* data, std::size_t size) {
      got_change = got_change || std::string_view(data, size).find("\"9\"") != std::string::npos;
      return !got_change;
    });
  });
  ASSERT_TRUE(testing::Eventually([&] { return frames.running.load(); }, 15s));
  // While it runs, each frame sends what changed.
  strip.SetCaption(Label::lblGear, "9");
  EXPECT_TRUE(testing::Eventually(
      [&] {
        frames.Frame();
        return got_change.load();
      },
      15s));
  stream.join();

  // The stream gone, the next frame pauses them.
  EXPECT_TRUE(testing::Eventually(
      [&] {
        frames.Frame();
        return !frames.running;
      },
      15s));
  frames.Stop();
  EXPECT_FALSE(frames.running);
  EXPECT_EQ(frames.resumed, 1);
}

}  // namespace
}  // namespace tachlyn
