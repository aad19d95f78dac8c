/*
 * Turns the arguments after the program's name into one CommandLineOutcome, reading from left to
 * right. --help, --version and a refusal return at once, so nothing after them is looked at.
 * Toolkit options are checked against the name lists and passed over, with their values where they
 * take one, because main hands the same arguments to the toolkit.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "app/build_info.h"

namespace tachlyn {
namespace {

// Goes to standard output for --help and, after the reason, to standard error for a refusal. It
// ends in a line break because neither use adds one.
constexpr std::string_view kUsage =
    "Usage: tachlyn [OPTION]\n"
    "A dashboard strip for the racing simulator Live for Speed.\n"
    "\n"
    "  --help         show this text and end\n"
    "  --version      show the version and end\n"
    "  --record FILE  write every datagram received from the simulator into FILE, to replay\n"
    "                 the session elsewhere (LFS.exe --replay FILE)\n"
    "\n"
    "Without an option the dashboard starts. The window toolkit's own options, such as\n"
    "-platform NAME, -display DISPLAY or -style NAME, are passed on to it.\n";

// The toolkit's options (Qt and its X11 platform), written with one dash; Qt takes them with two
// as well.
constexpr std::array<std::string_view, 16> kToolkitOptionsWithValue = {"platform",
                                                                       "platformpluginpath",
                                                                       "platformtheme",
                                                                       "plugin",
                                                                       "qwindowgeometry",
                                                                       "geometry",
                                                                       "qwindowicon",
                                                                       "icon",
                                                                       "qwindowtitle",
                                                                       "title",
                                                                       "session",
                                                                       "display",
                                                                       "name",
                                                                       "visual",
                                                                       "style",
                                                                       "stylesheet"};
constexpr std::array<std::string_view, 5> kToolkitFlags = {"reverse", "testability", "nograb",
                                                           "dograb", "widgetcount"};
// Here the value is part of the same argument: "-style=x" gives the name "style=x", which is in
// neither list above but starts with "style=", so no following argument is taken.
constexpr std::array<std::string_view, 3> kToolkitOptionsWithJoinedValue = {
    "style=", "stylesheet=", "qmljsdebugger="};

bool Listed(std::span<const std::string_view> names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// The option's name without its one or two leading dashes; empty for a plain argument.
std::string_view OptionName(std::string_view argument) {
  // A bare "-" or "--" gives an empty name too, so ReadCommandLine refuses it like a plain
  // argument.
  if (!argument.starts_with('-')) return {};
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument;
}

bool StartsWithAny(std::string_view name, std::span<const std::string_view> prefixes) {
  return std::ranges::any_of(prefixes,
                             [name](std::string_view prefix) { return name.starts_with(prefix); });
}

// The usage on standard error after the reason, and the status of a usage error.
CommandLineOutcome Refused(const std::string& reason) {
  // The fields left out keep their defaults, so a --record file read before the faulty argument is
  // dropped.
  return {false, {}, "tachlyn: " + reason + "\n" + std::string(kUsage), kUsageErrorStatus};
}

std::string Quoted(std::string_view argument) { return "'" + std::string(argument) + "'"; }

}  // namespace

CommandLineOutcome ReadCommandLine(std::span<const std::string_view> arguments) {
  CommandLineOutcome outcome;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") return {false, std::string(kUsage), {}, 0};
    if (argument == "--version") return {false, "tachlyn " + std::string(kVersion) + "\n", {}, 0};
    const std::string_view name = OptionName(argument);
    if (name.empty()) return Refused("unexpected argument " + Quoted(argument));
    // Compared with both dashes, unlike the toolkit's options, so "-record" ends as an unknown
    // option.
    if (argument == "--record") {
      // The step to the file also keeps the loop from reading it as an option. With --record last
      // of three arguments, i goes from 2 to 3, equals the size, and the refusal comes before
      // arguments[3] is touched. An empty name is refused because an empty record_path means no
      // recording.
      if (++i == arguments.size() || arguments[i].empty()) {
        return Refused("option " + Quoted(argument) + " needs a file");
      }
      // A repeated --record replaces the earlier file.
      outcome.record_path = arguments[i];
    } else if (Listed(kToolkitOptionsWithValue, name)) {
      // The value is skipped unread, whatever it looks like: in "-title --help" the second
      // argument is the title and shows no usage.
      if (++i == arguments.size()) return Refused("option " + Quoted(argument) + " needs a value");
      if (name == "platform") outcome.platform_argument = true;
    } else if (!Listed(kToolkitFlags, name) &&
               !StartsWithAny(name, kToolkitOptionsWithJoinedValue)) {
      return Refused("unknown option " + Quoted(argument));
    }
  }
  return outcome;
}

}  // namespace tachlyn
