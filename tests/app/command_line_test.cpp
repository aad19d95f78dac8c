/*
 * Checks ReadCommandLine by its outcome alone: whether the dashboard starts, the exit status, both
 * output texts, the record path and the platform flag. The arguments come without the program's
 * name. Two rules run through the cases: an option that needs a value takes the next argument,
 * however it looks, and arguments are read in order, so the first that ends the program decides.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/build_info.h"

namespace tachlyn {
namespace {

CommandLineOutcome Read(std::vector<std::string_view> arguments) {
  return ReadCommandLine(arguments);
}

TEST(CommandLine, HelpAndVersionEndAtOnceOnStandardOutput) {
  const CommandLineOutcome help = Read({"--help"});
  EXPECT_FALSE(help.start_dashboard);
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.standard_output.starts_with("Usage: tachlyn [OPTION]\n"));
  // Only the first line and one option are fixed, so the rest of the usage can be reworded freely.
  EXPECT_NE(help.standard_output.find("--version"), std::string::npos);
  EXPECT_EQ(help.standard_error, "");

  const CommandLineOutcome version = Read({"--version"});
  EXPECT_FALSE(version.start_dashboard);
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.standard_output, "tachlyn " + std::string(kVersion) + "\n");
  EXPECT_EQ(version.standard_error, "");
  // The first of several options counts.
  EXPECT_EQ(Read({"--version", "--help"}).standard_output, version.standard_output);
}

TEST(CommandLine, NoOptionOrTheToolkitsOwnStartTheDashboard) {
  // One dash or two, a value as the next argument or after "=", and an option without a value,
  // -reverse, must all pass.
  const std::vector<std::vector<std::string_view>> cases = {
      {},
      {"-platform", "offscreen"},
      {"--platform", "xcb"},
      {"-display", ":1", "-reverse"},
      {"-style=fusion", "-stylesheet", "a.qss"},
      {"-session", "1234", "-qmljsdebugger=port:1"},
      // A value that looks like an option is the option's value all the same.
      {"-title", "--help"},
  };
  for (const auto& arguments : cases) {
    const CommandLineOutcome outcome = Read(arguments);
    // front() of an empty vector is undefined, and the first case is empty.
    EXPECT_TRUE(outcome.start_dashboard) << (arguments.empty() ? "" : arguments.front());
    EXPECT_EQ(outcome.standard_output + outcome.standard_error, "");
  }
}

TEST(CommandLine, RecordNamesTheFileAndStartsTheDashboard) {
  const CommandLineOutcome outcome = Read({"-platform", "xcb", "--record", "--help"});
  EXPECT_TRUE(outcome.start_dashboard);
  EXPECT_EQ(outcome.record_path, "--help");  // the file's name, however it looks
  EXPECT_EQ(Read({}).record_path, "");
}

// The program picks the display platform itself only when the user named none.
TEST(CommandLine, TellsWhetherThePlatformWasNamed) {
  EXPECT_TRUE(Read({"-platform", "wayland"}).platform_argument);
  EXPECT_TRUE(Read({"-reverse", "--platform", "xcb"}).platform_argument);
  EXPECT_FALSE(Read({}).platform_argument);
  EXPECT_FALSE(Read({"-display", ":1"}).platform_argument);
  // The value of another option, not an option.
  EXPECT_FALSE(Read({"-title", "-platform"}).platform_argument);
}

TEST(CommandLine, AnythingElseIsAUsageErrorOnStandardError) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view reason;
  };
  // The third case has --help after the unknown option, and the error wins. "-platformx" shows
  // that names are matched whole, not by their beginning, and an empty file name counts as none.
  const Case cases[] = {
      {{"--verbose"}, "tachlyn: unknown option '--verbose'\n"},
      {{"-h"}, "tachlyn: unknown option '-h'\n"},
      {{"-platform", "offscreen", "--bogus", "--help"}, "tachlyn: unknown option '--bogus'\n"},
      {{"-platformx"}, "tachlyn: unknown option '-platformx'\n"},
      {{"LFS.exe"}, "tachlyn: unexpected argument 'LFS.exe'\n"},
      {{"-platform"}, "tachlyn: option '-platform' needs a value\n"},
      {{"--record"}, "tachlyn: option '--record' needs a file\n"},
      {{"--record", ""}, "tachlyn: option '--record' needs a file\n"},
  };
  for (const Case& c : cases) {
    const CommandLineOutcome outcome = Read(c.arguments);
    EXPECT_FALSE(outcome.start_dashboard) << c.reason;
    // Status 2 sets a usage error apart from the 0 of --help and --version.
    EXPECT_EQ(outcome.exit_status, 2) << c.reason;
    EXPECT_EQ(outcome.standard_output, "") << c.reason;
    EXPECT_TRUE(outcome.standard_error.starts_with(c.reason)) << outcome.standard_error;
    // Compared with what --help prints, so that the two cannot drift apart.
    EXPECT_TRUE(outcome.standard_error.ends_with(Read({"--help"}).standard_output))
        << "the usage follows";
  }
}

}  // namespace
}  // namespace tachlyn
