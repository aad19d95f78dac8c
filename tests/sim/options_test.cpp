/*
 * Checks how a list of command-line arguments turns into Options, and how many leading arguments
 * together make up the program's own path. Parse feeds ParseOptions and yields a Result: the
 * accepting tests unwrap it with value(), while the rejecting test looks only at ok(). The
 * defaults are pinned first, then overridden one by one, and the table of bad input covers ranges
 * as well as options that depend on each other. PathArguments is exercised apart from this, on
 * plain strings and without any Options.
 */
#include "sim/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace tachlyn::standin {
namespace {

// Taking a vector lets the tests write arguments as a braced list, including the empty one.
Result<Options> Parse(std::vector<std::string_view> args) { return ParseOptions(args); }

TEST(StandinOptions, DefaultsOpenNoInsimPortAndPlayEverything) {
  const auto options = Parse({}).value();
  EXPECT_FALSE(options.insim_port);
  EXPECT_EQ(options.scenario, Scenario::All);
  EXPECT_EQ(options.rate, 100);
  EXPECT_FALSE(options.duration);
  EXPECT_EQ(options.light_key, '4');
  EXPECT_EQ(options.gauge_port, 61001);
  EXPECT_EQ(options.protocol, Protocol::Old);
  EXPECT_FALSE(options.outgauge_id);
}

TEST(StandinOptions, ReadsTheSimulatorsOptionAndOurs) {
  const auto options = Parse({"/insim=61000", "--scenario", "race", "--rate", "50", "--duration",
                              "2.5", "--light-key", "L", "--gauge-port", "40000"})
                           .value();
  EXPECT_EQ(options.insim_port, 61000);
  EXPECT_EQ(options.scenario, Scenario::Race);
  EXPECT_EQ(options.rate, 50);
  EXPECT_EQ(options.duration, 2.5);
  EXPECT_EQ(options.light_key, 'L');
  EXPECT_EQ(options.gauge_port, 40000);
  // The option is matched with a small or a capital I.
  EXPECT_EQ(Parse({"/Insim=29999"}).value().insim_port, 29999);

  const auto today = Parse({"--protocol", "today", "--outgauge-id", "7", "--at", "73000"}).value();
  EXPECT_EQ(today.protocol, Protocol::Today);
  EXPECT_EQ(today.outgauge_id, 7);
  EXPECT_EQ(today.at_ms, 73000U);
  // Without --version, today's protocol settles on V07F; the next line overrides that.
  EXPECT_EQ(today.simulator, Simulator::V07F);
  EXPECT_EQ(Parse({"--protocol", "today", "--version", "0.8B"}).value().simulator, Simulator::V08B);
  EXPECT_EQ(Parse({"--protocol", "old"}).value().protocol, Protocol::Old);
}

TEST(StandinOptions, RejectsWhatItCannotUse) {
  // Each row must hold at least one argument, because front() labels a failure. Some rows fail on
  // their value alone: 70000 does not fit a 16-bit port, and "45" is two characters where one key
  // is wanted. Others fail on their combination: --outgauge-id 7 and --version 0.8B are accepted
  // after --protocol today, but not under the default old protocol.
  for (const auto& args :
       std::vector<std::vector<std::string_view>>{{"/Insim=0"},
                                                  {"/Insim=70000"},
                                                  {"/Insim=61000x"},
                                                  {"--scenario", "fly"},
                                                  {"--rate", "-1"},
                                                  {"--duration", "0"},
                                                  {"--light-key", "45"},
                                                  {"--rate"},
                                                  {"--protocol", "new"},
                                                  {"--outgauge-id", "7"},
                                                  {"--protocol", "today", "--outgauge-id", "0"},
                                                  {"--version", "0.8B"},
                                                  {"--protocol", "today", "--version", "0.9"},
                                                  {"--colour", "red"}}) {
    EXPECT_FALSE(Parse(args).ok()) << args.front();
  }
}

TEST(StandinOptions, PathArgumentsAreThoseThatSpellTheProgramsOwnPath) {
  // The two blanks in this path are what split it into three arguments when it arrives unquoted.
  constexpr std::string_view kPath = R"(Z:\tmp\Live For Speed\LFS.exe)";
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::size_t expected;
  };
  // Arguments count towards the path only if, joined by blanks, they spell it completely, whatever
  // the case of the letters. "Z:\tmp\Live", "For" and "Speed\LFS.exe" give 3, but the first two
  // alone stop short of the end, so the result falls back to 1 rather than 2.
  const std::vector<Case> cases = {
      {"quoted path", {R"(Z:\tmp\Live For Speed\LFS.exe)", "/Insim=61000"}, 1},
      {"unquoted path with blanks",
       {R"(Z:\tmp\Live)", "For", R"(Speed\LFS.exe)", "/Insim=61000"},
       3},
      {"letters in another case", {R"(z:\TMP\live)", "for", R"(speed\lfs.exe)"}, 3},
      {"path of another program", {"lfs", "/Insim=61000"}, 1},
      {"path not spelt out to its end", {R"(Z:\tmp\Live)", "For"}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathArguments(c.arguments, kPath), c.expected) << c.label;
}

}  // namespace
}  // namespace tachlyn::standin
