/*
 * Follows the second screen from its section in Tachlyn.ini to the links the user is shown. The
 * first tests cover the parts alone: reading and writing the section, making a token from random
 * bytes, and building links from addresses. The rest run a started core, click the menu item and
 * compare the logged calls, the item's tick and the saved file. The tick tells whether the strip
 * is being served, while the stored On tells what the user wants, and the two can differ after a
 * failed start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "app/second_screen_links.h"
#include "app/second_screen_switch.h"
#include "app/settings_file.h"

namespace tachlyn {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The token the core is expected to make when it draws a new one: the bytes 0 to 15 in hex.
constexpr std::string_view kToken = "000102030405060708090a0b0c0d0e0f";
// A token already stored in the file. It differs from kToken, so a test can tell a kept token from
// a newly drawn one.
constexpr std::string_view kKeptToken = "00112233445566778899aabbccddeeff";

TEST(SecondScreenSettings, SectionReadWithDefaultsAndUnusablePortsNamed) {
  struct Case {
    std::string_view label;
    std::string ini;
    // Its values are, in order, On, Port, Address, Token and the text of a port that could not be
    // used.
    SecondScreenSettings expected;
  };
  const std::string token(kKeptToken);
  // Ports run from 1 to 65535 and may be written in hex: 0x1F90 is 8080. Anything else gives the
  // default 61080 and keeps the text as typed for the message to the user. An empty Port also
  // gives the default, but leaves no text to complain about.
  const Case cases[] = {
      {"no section", "[LFS]\nInsim port=61000\n", {}},
      {"everything set",
       "[Second screen]\nOn=1\nPort=8080\nAddress=192.168.1.20\nToken=" + token + "\n",
       {true, 8080, "192.168.1.20", token, ""}},
      {"names without regard to case",
       "[second SCREEN]\non=1\nport=0x1F90\n",
       {true, 8080, "", "", ""}},
      {"highest port", "[Second screen]\nPort=65535\n", {false, 65535, "", "", ""}},
      {"port 0", "[Second screen]\nPort=0\n", {false, 61080, "", "", "0"}},
      {"port too high", "[Second screen]\nPort=65536\n", {false, 61080, "", "", "65536"}},
      {"negative port", "[Second screen]\nPort=-80\n", {false, 61080, "", "", "-80"}},
      {"port of words", "[Second screen]\nPort=web\n", {false, 61080, "", "", "web"}},
      {"empty port", "[Second screen]\nPort=\n", {false, 61080, "", "", ""}},
  };
  for (const Case& c : cases) {
    Settings settings;
    ReadSettings(c.ini, settings);
    EXPECT_EQ(settings.SecondScreen, c.expected) << c.label;
  }
}

TEST(SecondScreenSettings, WrittenOnceUsedAndEveryOtherLineKept) {
  const auto written = [](std::string_view old_text, const SecondScreenSettings& second_screen) {
    Settings settings;
    settings.SecondScreen = second_screen;
    // The old text is merged with the new values: a key found in the section is rewritten where it
    // stands, a missing one is added after the section's last line, and foreign lines stay. The
    // true is the lights' "Always on" value.
    return WriteSettings(old_text, settings, true, Utf8CodePage());
  };
  // A user who never switched it on gets no section.
  EXPECT_THAT(written("", {}), Not(HasSubstr("Second screen")));

  const std::string on = written("; mine\n[Second screen]\nColour=red\n",
                                 {true, 8080, "", std::string(kKeptToken), ""});
  EXPECT_THAT(on, HasSubstr("; mine\n[Second screen]\nColour=red\nOn=1\nPort=8080\nAddress=\n"
                            "Token=00112233445566778899aabbccddeeff\n"));

  // Switched off again, or a stored port that was no port: the section stays, with the default
  // port in place of the unusable one.
  const std::string off = written("[Second screen]\nPort=web\n", {false, 61080, "", "", "web"});
  // Port comes first because its line was already there; the other three keys are added behind it
  // in their usual order.
  EXPECT_THAT(off, HasSubstr("[Second screen]\nPort=61080\nOn=0\nAddress=\nToken=\n"));
  Settings read;
  ReadSettings(off, read);
  // Equal to the defaults as a whole, so the unusable text "web" is gone too and would not be
  // reported again.
  EXPECT_EQ(read.SecondScreen, SecondScreenSettings{});
}

TEST(SecondScreenLinks, TokensAreHexOfTheRandomBytes) {
  // Each byte is i * 17, which has two equal hex digits: 1 gives 11, 10 gives aa, 15 gives ff. Low
  // values such as 0 must keep their leading zero, or the token would be shorter than 32 digits.
  std::array<std::uint8_t, 16> random{};
  for (std::size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<std::uint8_t>(i * 17);
  EXPECT_EQ(TokenFrom(random), kKeptToken);
}

TEST(SecondScreenLinks, OneLinkPerReachableAddress) {
  struct Case {
    std::string_view label;
    std::vector<std::string> machine;
    std::string_view configured;
    std::vector<std::string> expected;
  };
  const std::string t = "/?token=" + std::string(kToken);
  const Case cases[] = {
      {"loopback left out",
       {"127.0.0.1", "192.168.1.20", "10.0.0.5"},
       "",
       {"http://192.168.1.20:8080" + t, "http://10.0.0.5:8080" + t}},
      {"repeats left out", {"192.168.1.20", "192.168.1.20"}, "", {"http://192.168.1.20:8080" + t}},
      {"only loopback", {"127.0.0.1"}, "", {"http://127.0.0.1:8080" + t}},
      {"no interface at all", {}, "", {"http://127.0.0.1:8080" + t}},
      {"every address by name", {"127.0.0.1", "10.0.0.5"}, "0.0.0.0", {"http://10.0.0.5:8080" + t}},
      {"configured address alone",
       {"192.168.1.20", "10.0.0.5"},
       "10.0.0.5",
       {"http://10.0.0.5:8080" + t}},
      {"configured loopback", {"192.168.1.20"}, "127.0.0.1", {"http://127.0.0.1:8080" + t}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SecondScreenLinks(c.machine, c.configured, 8080, kToken), c.expected) << c.label;
  }
}

class SecondScreenTest : public testing::FrameTest {
 protected:
  void WriteWith(std::string_view section, std::string_view language = "1") {
    WriteIniWithLfs(language, "Load LFS at start=0\n");
    // The section goes behind the lines WriteIniWithLfs wrote, so the file has to be read back and
    // written whole.
    folder.Write("Tachlyn.ini", folder.Read("Tachlyn.ini") + std::string(section));
  }
  void StartWith(std::string_view section, std::string_view language = "1") {
    WriteWith(section, language);
    Start();
  }
  // Gives what was logged since the last call, so a test reads the log step by step and a later
  // check does not see earlier calls again.
  std::vector<std::string> ServeCalls() { return Calls({"serve", "links", "message"}); }
  [[nodiscard]] std::string Saved() const { return folder.Read("Tachlyn.ini"); }
};

TEST_F(SecondScreenTest, SwitchedOnWithANewTokenSavedAndShownThenOffKeepingIt) {
  StartWith("", "2");
  EXPECT_FALSE(Ticked(MenuItem::Secondscreen1));
  EXPECT_EQ(Caption(MenuItem::Secondscreen1), "Zweiter Bildschirm");
  EXPECT_THAT(ServeCalls(), IsEmpty());

  core.Click(MenuItem::Secondscreen1);
  const std::string link = "http://192.168.1.20:61080/?token=" + std::string(kToken);
  // With no Address stored, nothing stands before the colon. The token is drawn at this first
  // click, since the file held none.
  EXPECT_THAT(ServeCalls(), ElementsAre("serve :61080 " + std::string(kToken),
                                        HasSubstr("links Die Leiste ist jetzt in einem Browser")));
  EXPECT_TRUE(Ticked(MenuItem::Secondscreen1));
  EXPECT_TRUE(core.second_screen.Serving());
  // Saved at the click itself, without waiting for the program to quit.
  EXPECT_THAT(Saved(), HasSubstr("[Second screen]\nOn=1\nPort=61080\nAddress=\nToken=" +
                                 std::string(kToken) + "\n"));
  EXPECT_THAT(Saved(), HasSubstr("Load LFS at start=0"));

  core.Click(MenuItem::Secondscreen1);
  // Switching off stops serving and opens no links window.
  EXPECT_THAT(ServeCalls(), ElementsAre("serve stop"));
  EXPECT_FALSE(Ticked(MenuItem::Secondscreen1));
  EXPECT_THAT(Saved(), HasSubstr("On=0\nPort=61080\nAddress=\nToken=" + std::string(kToken)));

  // On again: the same token, so that a bookmark still works.
  core.Click(MenuItem::Secondscreen1);
  const auto calls = ServeCalls();
  // ASSERT, because the lines below index into the list.
  ASSERT_EQ(calls.size(), 2U);
  EXPECT_EQ(calls[0], "serve :61080 " + std::string(kToken));
  EXPECT_THAT(calls[1], HasSubstr(" | " + link));
}

TEST_F(SecondScreenTest, LinksNameEveryAddressThePortAndTheToken) {
  // Loopback comes first here on purpose: it must be left out, and the others must keep their
  // order, as the text offers the QR code of the first link.
  core.second_screen.addresses = {"127.0.0.1", "192.168.1.20", "10.1.2.3"};
  StartWith("[Second screen]\nPort=8080\nToken=" + std::string(kKeptToken) + "\n");
  core.Click(MenuItem::Secondscreen1);
  const std::string t = "/?token=" + std::string(kKeptToken);
  const std::string text =
      "The strip can now be seen in a browser on a phone, tablet or computer in the same network. "
      "Open one of these addresses there, or scan the QR code of the first one with the phone's "
      "camera:";
  EXPECT_THAT(ServeCalls(), ElementsAre("serve :8080 " + std::string(kKeptToken),
                                        "links " + text + " | http://192.168.1.20:8080" + t +
                                            " | http://10.1.2.3:8080" + t));
}

// Where the firewall keeps other devices out, or has no rule yet, the window says so and how an
// administrator lets them in.
TEST_F(SecondScreenTest, LinksTellWhatTheFirewallDoes) {
  const std::string allow =
      " Without administrator rights, ask an administrator to open Windows Security, \"Firewall & "
      "network protection\", \"Allow an app through firewall\", \"Change settings\" and tick "
      "\"Private\" for Tachlyn (\"Allow another app...\" adds it when it is not listed). | ";
  struct Case {
    Firewall firewall;
    // Includes the " | " before the first link. The check joins it directly to the end of the text
    // above, so the Open case also proves that nothing is added there.
    std::string told;  // after the text above the links
  };
  const Case cases[] = {
      {Firewall::Open, " | "},
      {Firewall::NoRule,
       "\n\nThe first time, Windows asks whether Tachlyn may be reached from the network: allow "
       "it for private networks." +
           allow},
      {Firewall::Blocks,
       "\n\nWindows' firewall keeps other devices from reaching Tachlyn: these addresses open on "
       "this computer only." +
           allow},
  };
  StartWith("[Second screen]\nToken=" + std::string(kKeptToken) + "\n");
  for (const Case& c : cases) {
    // Set before the click, because the links window this click opens must already tell it.
    core.second_screen.firewall = c.firewall;
    core.Click(MenuItem::Secondscreen1);  // on, with the links
    const std::vector<std::string> calls = ServeCalls();
    ASSERT_FALSE(calls.empty());
    // From the second round on, the list begins with the "serve stop" of the round before, so the
    // links are looked for in the last call.
    EXPECT_THAT(calls.back(), HasSubstr("phone's camera:" + c.told + "http://192.168.1.20:61080"))
        << static_cast<int>(c.firewall);
    core.Click(MenuItem::Secondscreen1);  // off again
  }
}

TEST_F(SecondScreenTest, LeftOnServesAtStartWithoutLinksAndStopsAtQuitStillOn) {
  StartWith("[Second screen]\nOn=1\nAddress=192.168.1.20\nToken=" + std::string(kKeptToken) + "\n");
  // The stored token is good, so the start serves quietly; ElementsAre would fail on an additional
  // links call.
  EXPECT_THAT(ServeCalls(), ElementsAre("serve 192.168.1.20:61080 " + std::string(kKeptToken)));
  EXPECT_TRUE(Ticked(MenuItem::Secondscreen1));

  core.Click(MenuItem::Quit1);
  // The click on Quit1 is followed by this timer's tick before the window counts as closed.
  core.Tick(Timer::tmAusschalten);
  ASSERT_TRUE(core.WindowClosed());
  EXPECT_THAT(ServeCalls(), ElementsAre("serve stop"));
  // Stopping at the quit must not turn On to 0, or the next start would not serve. Port stands
  // last because the file had no such line.
  EXPECT_THAT(Saved(), HasSubstr("[Second screen]\nOn=1\nAddress=192.168.1.20\nToken=" +
                                 std::string(kKeptToken) + "\nPort=61080\n"));
}

TEST_F(SecondScreenTest, AHandTypedTokenIsReplacedAndTheNewOneShown) {
  // The second one has the right length and is hex, but its letters are capitals; a token is kept
  // in lower-case hex alone.
  for (const std::string_view typed : {"letmein", "00112233445566778899AABBCCDDEEFF"}) {
    WriteWith("[Second screen]\nOn=1\nToken=" + std::string(typed) + "\n");
    // A new core for each token, as the replacement happens while the program starts. Here the
    // links are shown although On was already set, because links with the old token no longer
    // work.
    const auto fresh = StartedCore();
    const std::vector<std::string>& calls = fresh->log.lines();
    EXPECT_THAT(calls, Contains("serve :61080 " + std::string(kToken))) << typed;
    EXPECT_THAT(calls, Contains(HasSubstr("?token=" + std::string(kToken)))) << typed;
    fresh->Close();
    fresh->Tick(Timer::tmAusschalten);
    EXPECT_THAT(Saved(), HasSubstr("Token=" + std::string(kToken))) << typed;
  }
}

TEST_F(SecondScreenTest, APortThatCannotBeOpenedIsToldAndLeavesTheItemUnticked) {
  // Must be set before StartWith, since On=1 makes the start itself try to open the port.
  core.second_screen.next_start =
      Status::Failed("Cannot listen on 0.0.0.0:8080: Address already in use");
  StartWith("[Second screen]\nOn=1\nPort=8080\nToken=" + std::string(kKeptToken) + "\n");
  EXPECT_THAT(ServeCalls(),
              ElementsAre("serve :8080 " + std::string(kKeptToken),
                          "message Second screen: Cannot listen on 0.0.0.0:8080: Address "
                          "already in use"));
  // The tick follows the serving and not the stored On, so the two differ here.
  EXPECT_FALSE(Ticked(MenuItem::Secondscreen1));
  // The wish stays for the next start.
  EXPECT_TRUE(settings().SecondScreen.On);

  core.dialogs.shown_errors.clear();
  core.second_screen.next_start =
      Status::Failed("Cannot listen on 0.0.0.0:8080: Permission denied");
  // The item is unticked, so this click tries to switch on again although On is already 1. When a
  // click fails, unlike a start, On is saved as 0.
  core.Click(MenuItem::Secondscreen1);
  EXPECT_THAT(ServeCalls(), ElementsAre("serve :8080 " + std::string(kKeptToken),
                                        "message Second screen: Cannot listen on 0.0.0.0:8080: "
                                        "Permission denied"));
  EXPECT_FALSE(Ticked(MenuItem::Secondscreen1));
  EXPECT_THAT(Saved(), HasSubstr("[Second screen]\nOn=0\nPort=8080\n"));
}

TEST_F(SecondScreenTest, AStoredPortThatIsNoPortIsToldAndTheDefaultUsed) {
  // 80800 is above 65535. The message is expected in German because the file sets language 2.
  StartWith("[Second screen]\nOn=1\nPort=80800\nToken=" + std::string(kKeptToken) + "\n", "2");
  EXPECT_THAT(ServeCalls(),
              ElementsAre("message Tachlyn.ini: Port in [Second screen] muss eine Zahl von 1 bis "
                          "65535 sein, nicht \"80800\". Tachlyn verwendet Port 61080.",
                          "serve :61080 " + std::string(kKeptToken)));
  core.Close();
  core.Tick(Timer::tmAusschalten);
  // The port in use replaces 80800 in the file, so the next start has nothing to report.
  EXPECT_THAT(Saved(), HasSubstr("[Second screen]\nOn=1\nPort=61080\n"));
}

}  // namespace
}  // namespace tachlyn
