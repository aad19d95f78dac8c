/*
 * Feeds small text scripts to a headless core and checks the JSON lines that its dumps write.
 * RunText is the way in for every test: it runs a script on a core the caller owns and hands back
 * the whole output, with the error text on request. State lives in the core and not in the script,
 * so a test can go on with the same core over several runs. The checks look for fragments of a
 * dump rather than whole dumps.
 */
#include "headless/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <vector>

namespace tachlyn {
namespace {

// A caller that passes no error pointer isn't told that the script stopped at a bad line; it
// notices only by what the output lacks.
std::string RunText(const std::string& script, HeadlessCore& core, std::string* error = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  const Status ran = RunScript(in, core, out);
  if (error != nullptr) *error = ran.error();
  return out.str();
}

TEST(HeadlessScript, DumpShowsComponentsSentDatagramsAndPlatformCalls) {
  HeadlessCore core;
  const std::string out = RunText(
      "# a comment\n"
      "\n"
      "click Rearangedisplay1\n"
      "click StartconnectiontoLFS1\n"
      "udp 0a000000 58464700 0040 03 00 0000f041 00a0fa45" +
          std::string(144, '0') +
          "\n"
          "dump\n",
      core);
  // The speed bytes 0000f041 are the little-endian float 30.0, in metres per second: 30 * 3.6 =
  // 108 km/h. The gear byte 03 shows as "2", as the record counts reverse and neutral before first
  // gear.
  EXPECT_NE(out.find("\"lblSpeedFG\":{\"caption\":\"108\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"lblGear\":{\"caption\":\"2\""), std::string::npos);
  EXPECT_NE(out.find("{\"port\":61000,\"hex\":\"49534900"), std::string::npos);
  EXPECT_NE(out.find("\"platform\":[\"dock 0 919 1280 105\"]"), std::string::npos);
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(out.find('\n'), out.size() - 1);  // one line
}

// The ways the program ends that a script can bring about: a failed save, and signals.
TEST(HeadlessScript, ScriptedEndingsShowInThePlatformCalls) {
  struct Case {
    std::string script;
    std::vector<std::string_view> platform;  // parts of the dump's platform calls, in order
  };
  // In the first case the exit comes only with the tick of tmAusschalten after the close, so the
  // script has to fire that timer itself.
  const Case cases[] = {
      {"fail save\nclose\ntick tmAusschalten\ndump\n",
       {"\"stderr tachlyn: The settings of this run could not be saved to this file: ./Tachlyn.ini "
        "(./Tachlyn.ini: failed as scripted)\"",
        "\"message The settings", "\"exit\""}},
      {"signal\nsignal\ndump\n", {"\"exit at once\""}},
  };
  for (const Case& c : cases) {
    HeadlessCore core;
    const std::string out = RunText(c.script, core);
    std::size_t at = 0;
    for (const std::string_view part : c.platform) {
      // Each search starts where the part before was found, so parts that are all present but in
      // another order fail.
      at = out.find(part, at);
      ASSERT_NE(at, std::string::npos) << part << " in " << out;
    }
  }
}

TEST(HeadlessScript, ClockTakesOptionalMilliseconds) {
  HeadlessCore core;
  // Holds the core by reference: each call moves the clock of the same running connection on, so
  // the calls must go forward in time.
  const auto counter_at = [&core](const std::string& now) {
    const std::string out = RunText("clock " + now + "\ntick tmUhrzeit\ndump\n", core);
    const std::string key = R"("lblUhrzeitCounter":{"caption":")";
    return out.substr(out.find(key) + key.size(), 5);
  };
  // The counter shows whole minutes since this start. To 10:01:59.850 it is 59.95 s, still
  // "00:00"; to 10:01:59.950 it is 60.05 s, "00:01". With the milliseconds dropped both would be
  // 60 s and the first check would fail.
  RunText("clock 2026-05-04 10:00:59.900\nclick StartconnectiontoLFS1\n", core);
  EXPECT_EQ(counter_at("2026-05-04 10:01:59.850"), "00:00");
  EXPECT_EQ(counter_at("2026-05-04 10:01:59.950"), "00:01");
  EXPECT_EQ(counter_at("2026-05-04 10:03:00"), "00:02");
}

TEST(HeadlessScript, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Lines count from 1. 65536 is the first number too big for a port, and a fraction of a second
  // needs all three digits, so ".9" is refused.
  const Case cases[] = {
      {"dump\nfly away\n", "line 2: unknown event 'fly'"},
      {"tick tmNothing\n", "line 1: unknown timer 'tmNothing'"},
      {"click Nowhere1\n", "line 1: unknown menu item or picture 'Nowhere1'"},
      {"udp 0g\n", "line 1: not a hex digit"},
      {"udp from\n", "line 1: udp from PORT HEX"},
      {"udp from 65536 00\n", "line 1: not a port: '65536'"},
      {"fail bind\n", "line 1: 'fail' takes 2 argument(s)"},
      {"screen 10\n", "line 1: 'screen' takes 2 argument(s)"},
      {"clock 2026-05-04 10:00:59.9\n", "line 1: clock YYYY-MM-DD HH:MM:SS[.mmm]"},
  };
  for (const Case& c : cases) {
    HeadlessCore core;
    std::string error;
    RunText(c.script, core, &error);
    EXPECT_EQ(error, c.error) << c.script;
  }
}

// A gauge record at 1 h 29 min 53 s, when its time stamp spells "CLR" and a zero byte.
const std::string kRecordTimedAsClr =
    "434c5200 58464700 0040 03 00 0000f041" + std::string(152, '0');

TEST(HeadlessScript, DatagramsComeFromAPortWhenTheScriptSaysSo) {
  HeadlessCore core;
  const std::string out = RunText(
      "udp from 50123 " + kRecordTimedAsClr + "\ndump\n" + "udp " + kRecordTimedAsClr + "\ndump\n",
      core);
  // From another port it is a record; told by its bytes alone, a "CLR" whose Ack is the "G\0" of
  // the car's name.
  const std::string first = out.substr(0, out.find('\n'));
  const std::string second = out.substr(first.size() + 1);
  EXPECT_NE(first.find("\"lblSpeedFG\":{\"caption\":\"108\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"sent\":[]"), std::string::npos) << first;
  // The answer is "ACK" and a zero byte, then 47 00, which are bytes 6 and 7 of the datagram sent.
  EXPECT_NE(second.find("\"sent\":[{\"port\":61000,\"hex\":\"41434b0047000000\"}]"),
            std::string::npos)
      << second;
}

TEST(HeadlessScript, FailBindFailsOnlyTheNextStartOfTheListener) {
  HeadlessCore core;
  const std::string out = RunText(
      "fail bind 61001\n"
      "click StartconnectiontoLFS1\n"
      "dump\n"
      "click StartconnectiontoLFS1\n"
      "dump\n",
      core);
  const std::string first = out.substr(0, out.find('\n'));
  const std::string second = out.substr(first.size() + 1);
  // With the only port failing nothing is asked of the simulator; the next start binds it.
  EXPECT_NE(first.find("\"message Cannot listen on 127.0.0.1:61001: the script made it fail\""),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("\"sent\":[]"), std::string::npos) << first;
  EXPECT_NE(second.find("{\"port\":61000,\"hex\":\"49534900"), std::string::npos) << second;
  // The message of the failed start is gone because a dump shows only the calls since the dump
  // before it.
  EXPECT_EQ(second.find("message"), std::string::npos) << second;
  EXPECT_TRUE(core.link.IsListenerActive());
}

}  // namespace
}  // namespace tachlyn
