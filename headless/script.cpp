/*
 * Drives a HeadlessCore from text, one event a line. RunScript cuts off the indentation and hands
 * the line to RunEvent, which splits it into words and either sets a scripted port's field or
 * calls the core. The words are views into the line, so they hold only until the next line is
 * read. A parser that meets bad input throws a ScriptError, which RunScript turns into a failed
 * Status with the line number. DumpJson empties the link's and the log's records as it prints
 * them, so a second dump shows only what came after the first.
 */
#include "headless/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "core/json.h"

namespace tachlyn {
namespace {

// Not derived from std::exception, so a handler for standard exceptions does not catch it. It
// carries no line number; RunScript adds that.
class ScriptError {
 public:
  explicit ScriptError(std::string text) : message(std::move(text)) {}
  std::string message;
};

// The position in `names` becomes the enumerator's value, so the table must stand in the order of
// the enum: a match at position 2 gives the Id whose value is 2.
template <typename Id, std::size_t N>
std::optional<Id> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<Id>(it - names.begin());
}

// The whole word must be a decimal int. "-5" passes; "12x", "+5", an empty word and a value too
// large for an int all throw.
int Number(std::string_view word) {
  int value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc{} || result.ptr != word.data() + word.size()) {
    throw ScriptError("not a number: '" + std::string(word) + "'");
  }
  return value;
}

std::uint16_t Port(std::string_view word) {
  const int port = Number(word);
  // Checked before the cast, which would otherwise wrap: 70000 would become port 4464.
  if (port < 0 || port > 0xFFFF) throw ScriptError("not a port: '" + std::string(word) + "'");
  return static_cast<std::uint16_t>(port);
}

bool YesNo(std::string_view word) {
  if (word == "yes" || word == "1") return true;
  if (word == "no" || word == "0") return false;
  throw ScriptError("expected yes or no: '" + std::string(word) + "'");
}

// Blanks may stand anywhere, even inside a pair: "0a ff" and "0 aff" both give the bytes 10 and
// 255. No digits at all give an empty datagram, not an error.
std::vector<std::uint8_t> Bytes(std::string_view hex) {
  std::string digits;
  for (const char c : hex) {
    if (c == ' ' || c == '\t') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) throw ScriptError("not a hex digit");
    digits += c;
  }
  if (digits.size() % 2 != 0) throw ScriptError("odd number of hex digits");
  std::vector<std::uint8_t> bytes(digits.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The result needs no check: both characters are known to be hex digits, and two of them never
    // exceed 255.
    std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, bytes[i], 16);
  }
  return bytes;
}

// The words point into `text` and copy nothing; Udp relies on this to find its place in the line.
// Runs of spaces make no empty words. A tab does not separate words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ')
      ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ')
      ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// `count` includes the event's own name, so an event without arguments expects 1. The list must
// not be empty, as the message reads its first word.
void Expect(const std::vector<std::string_view>& words, std::size_t count) {
  if (words.size() != count) {
    throw ScriptError("'" + std::string(words[0]) + "' takes " + std::to_string(count - 1) +
                      " argument(s)");
  }
}

LocalTime ParseClock(const std::vector<std::string_view>& words) {
  Expect(words, 3);
  LocalTime t;
  const std::string_view date = words[1];
  const std::string_view time = words[2];
  // The milliseconds are optional: HH:MM:SS or HH:MM:SS.mmm.
  const bool milliseconds = time.size() == 12 && time[8] == '.';
  if (date.size() != 10 || (time.size() != 8 && !milliseconds)) {
    throw ScriptError("clock YYYY-MM-DD HH:MM:SS[.mmm]");
  }
  // Fields are cut at fixed places, so they need their leading zeros: in "2024-03-05" the month is
  // the "03" at position 5. The length checks above keep each substr within its text.
  t.year = Number(date.substr(0, 4));
  t.month = Number(date.substr(5, 2));
  t.day = Number(date.substr(8, 2));
  t.hour = Number(time.substr(0, 2));
  t.minute = Number(time.substr(3, 2));
  t.second = Number(time.substr(6, 2));
  if (milliseconds) t.millisecond = Number(time.substr(9, 3));
  return t;
}

// Queues one reply for a later dialog; it does not answer one already shown. `rest` is the whole
// event line, from which a path is cut.
void Answer(HeadlessCore& core, const std::vector<std::string_view>& words, std::string_view rest) {
  if (words.size() < 2) throw ScriptError("answer yes|no|ok|cancel|file PATH");
  ScriptedDialogs::Reply reply;
  const std::string_view what = words[1];
  if (what == "yes") {
    // The function's name hides the enum's, but a name before `::` is looked up among types and
    // namespaces only, so this still finds the enum.
    reply.answer = Answer::Yes;
  } else if (what == "no") {
    reply.answer = Answer::No;
  } else if (what == "ok") {
    reply.answer = Answer::Ok;
  } else if (what == "cancel") {
    reply.answer = Answer::Closed;
  } else if (what == "file" && words.size() >= 3) {
    reply.answer = Answer::Ok;
    // Cut from the line, not from the words, so that a path may hold spaces. In "answer file /a
    // b.txt" the "file" is at 7, and 5 more skips it and one space: the path starts at 12.
    reply.file = std::string(rest.substr(rest.find("file") + 5));
  } else {
    throw ScriptError("answer yes|no|ok|cancel|file PATH");
  }
  core.dialogs.replies.push_back(std::move(reply));
}

// `udp [to PORT] [from PORT] HEX`: a datagram to one of the listener's ports (any, when none is
// named; none arrives at a port the listener is not bound to), from a port or told by its bytes.
void Udp(const std::vector<std::string_view>& words, std::string_view line, HeadlessCore& core) {
  std::size_t next = 1;
  std::optional<std::uint16_t> to;
  std::optional<std::uint16_t> from;
  std::string_view last = words[0];
  // The order is fixed, `to` before `from`, and either may be left out. `last` ends up as the last
  // word used, after which the hex digits start.
  for (const auto& [keyword, port] : {std::pair{"to", &to}, std::pair{"from", &from}}) {
    if (next < words.size() && words[next] == keyword) {
      if (next + 1 >= words.size()) {
        throw ScriptError("udp " + std::string(keyword) + " PORT HEX");
      }
      *port = Port(words[next + 1]);
      last = words[next + 1];
      next += 2;
    }
  }
  // The words and `line` must share the same characters for this subtraction to be valid. In "udp
  // to 5000 0a 0b" the word "5000" ends at 11, so Bytes gets " 0a 0b".
  const auto bytes = Bytes(line.substr(last.data() + last.size() - line.data()));
  // Tested after the digits are parsed, so bad hex fails the script even when the datagram would
  // not arrive.
  if (to && !core.link.IsListening(*to)) return;
  core.Datagram(bytes, from);
}

void RunEvent(std::string_view line, HeadlessCore& core, std::ostream& out) {
  const auto words = Words(line);
  // There is a first word, because RunScript skips blank lines and passes the line from its first
  // non-blank character.
  const std::string_view event = words[0];
  if (event == "udp") {
    Udp(words, line, core);
  } else if (event == "fail" && words.size() > 1 && words[1] == "bind") {
    Expect(words, 3);
    // Takes effect at the next ActivateListener, which forgets the list afterwards.
    core.link.failing_ports.push_back(Port(words[2]));
  } else if (event == "fail" && words.size() > 1 && words[1] == "save") {
    Expect(words, 2);
    core.environment.fail_next_save = true;
  } else if (event == "tick") {
    Expect(words, 2);
    const auto timer = Find<Timer>(kTimerNames, words[1]);
    if (!timer) throw ScriptError("unknown timer '" + std::string(words[1]) + "'");
    core.Tick(*timer);
  } else if (event == "click") {
    Expect(words, 2);
    if (words[1] == "imgDS") {
      core.app.imgDSClick();
    } else if (const auto item = Find<MenuItem>(kMenuItemNames, words[1])) {
      core.Click(*item);
    } else {
      throw ScriptError("unknown menu item or picture '" + std::string(words[1]) + "'");
    }
  } else if (event == "key") {
    Expect(words, 2);
    if (words[1] == "DEL") {
      core.DeleteText();
    } else {
      const auto c = FirstUtf8Char(words[1]);
      // One character may be several bytes: "é" passes with length 2, while "ab" fails because its
      // first character covers only 1 of 2 bytes.
      if (!c || c->length != words[1].size()) throw ScriptError("key takes one character");
      core.Type(c->code_point);
    }
  } else if (event == "close") {
    Expect(words, 1);
    core.Close();
  } else if (event == "clock") {
    core.clock.now = ParseClock(words);
  } else if (event == "decimal") {
    Expect(words, 2);
    if (words[1].size() != 1) throw ScriptError("decimal takes one character");
    core.environment.decimal_separator = words[1][0];
  } else if (event == "screen") {
    Expect(words, 3);
    core.desktop.screen = {Number(words[1]), Number(words[2])};
  } else if (event == "taskbar") {
    if (words.size() == 2 && words[1] == "none") {
      core.desktop.taskbar.reset();
    } else {
      Expect(words, 5);
      core.desktop.taskbar =
          ScreenRect{Number(words[1]), Number(words[2]), Number(words[3]), Number(words[4])};
    }
  } else if (event == "simwindow") {
    Expect(words, 2);
    core.desktop.simulator_window = YesNo(words[1]);
  } else if (event == "cursor") {
    Expect(words, 3);
    core.desktop.cursor = {Number(words[1]), Number(words[2])};
  } else if (event == "screensaver") {
    Expect(words, 4);
    // Sets the fields directly, not through the setters, which would log the change as if the core
    // had made it.
    core.desktop.screensaver = YesNo(words[1]);
    core.desktop.low_power = YesNo(words[2]);
    core.desktop.power_off = YesNo(words[3]);
  } else if (event == "signal") {
    Expect(words, 1);
    core.Signal();
  } else if (event == "answer") {
    Answer(core, words, line);
  } else if (event == "start") {
    Expect(words, 1);
    // Events placed before `start` decide what the core finds while it creates its form, such as
    // the clock or a port that fails.
    core.app.FormCreate();
    if (core.app.EndRequested()) core.environment.Terminate();
  } else if (event == "dump") {
    Expect(words, 1);
    out << DumpJson(core) << '\n';
  } else {
    throw ScriptError("unknown event '" + std::string(event) + "'");
  }
}

}  // namespace

std::string HexOf(std::span<const std::uint8_t> bytes) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

std::string DumpJson(HeadlessCore& core) {
  std::string out = "{\"components\":" + core.view.ComponentsJson() + ",\"sent\":[";
  bool first = true;
  for (const SentDatagram& sent : core.link.TakeSent()) {
    out += (first ? "" : ",") + std::string(R"({"port":)") + std::to_string(sent.port) +
           R"(,"hex":")" + HexOf(sent.bytes) + "\"";
    // A `from` of 0 means that no listener was active at the sending, so the key is left out.
    if (sent.from != 0) out += ",\"from\":" + std::to_string(sent.from);
    out += "}";
    first = false;
  }
  out += "],\"platform\":[";
  first = true;
  for (const std::string& line : core.log.Take()) {
    out += (first ? "" : ",") + json::Quote(line);
    first = false;
  }
  return out + "]}";
}

// The events' own parsers throw a ScriptError from deep within; it is caught here, at the one way
// out of this file, and becomes the script's failure.
Status RunScript(std::istream& script, HeadlessCore& core, std::ostream& out) {
  std::string line;
  // Skipped lines count too, so the number in an error matches the one an editor shows.
  for (int number = 1; std::getline(script, line); ++number) {
    // A script with Windows line ends leaves a carriage return here, which would otherwise become
    // part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view text = line;
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos || text[first] == '#') continue;
    try {
      RunEvent(text.substr(first), core, out);
    } catch (const ScriptError& error) {
      // Events before the bad line keep their effect on `core`, and the lines after it are not
      // run.
      return Status::Failed("line " + std::to_string(number) + ": " + error.message);
    }
  }
  return Status::Ok();
}

}  // namespace tachlyn
