#include "headless/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <vector>

namespace tachlyn {
namespace {

std::string RunText(const std::string& script, HeadlessCore& core, std::string* error = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  const std::string result = RunScript(in, core, out);
  if (error != nullptr) *error = result;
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
      at = out.find(part, at);
      ASSERT_NE(at, std::string::npos) << part << " in " << out;
    }
  }
}

TEST(HeadlessScript, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  const Case cases[] = {
      {"dump\nfly away\n", "line 2: unknown event 'fly'"},
      {"tick tmNothing\n", "line 1: unknown timer 'tmNothing'"},
      {"click Nowhere1\n", "line 1: unknown menu item or picture 'Nowhere1'"},
      {"udp 0g\n", "line 1: not a hex digit"},
      {"screen 10\n", "line 1: 'screen' takes 2 argument(s)"},
  };
  for (const Case& c : cases) {
    HeadlessCore core;
    std::string error;
    RunText(c.script, core, &error);
    EXPECT_EQ(error, c.error) << c.script;
  }
}

}  // namespace
}  // namespace tachlyn
