// The ports of the program frame: message boxes and the file dialog, the local clock, and the
// environment the program runs in (its folder, files, starting the simulator, the locale).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/status.h"

namespace tachlyn {

enum class Buttons : std::uint8_t { Ok, YesNo };
enum class Answer : std::uint8_t { Ok, Yes, No, Closed };

struct FileFilter {
  std::string_view name;     // shown to the user, e.g. "Live For Speed (LFS.exe)"
  std::string_view pattern;  // the only file name listed, e.g. "LFS.exe"
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // An information box (information icon); blocks until the user closes it.
  virtual Answer Inform(std::string_view text, Buttons buttons) = 0;
  // The file-open dialog; the full path of the confirmed file, or nothing when cancelled.
  virtual std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                              FileFilter filter) = 0;
  // An error report that does not block the caller (no nested event loop): the listener that
  // cannot be bound, all driver slots taken. While a report of the same text is still on screen
  // nothing more is shown, so an error that every datagram repeats opens one box, not hundreds.
  void ReportError(std::string_view text) {
    if (!ErrorShown(text)) ShowError(text);
  }

 private:
  // Shows an error report and returns at once.
  virtual void ShowError(std::string_view text) = 0;
  // True while a report of exactly this text is on screen.
  [[nodiscard]] virtual bool ErrorShown(std::string_view text) const = 0;
};

// A local date and time, to the millisecond.
struct LocalTime {
  int year = 2026;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Milliseconds from 1970-01-01 00:00:00.000 of the same local clock (proleptic Gregorian
// calendar).
std::int64_t MillisecondsSinceEpoch(const LocalTime& time);

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual LocalTime Now() = 0;
};

// How the start of a program ended.
enum class ProcessStart : std::uint8_t {
  Started,
  Failed,
  // The program asks for administrator rights (it is set to run as administrator) and this one
  // runs without them: only the system's elevation prompt could start it.
  ElevationRequired,
  // A Windows program on a system that runs it through wine: wine is not on the PATH.
  WineMissing,
  // wine was started but ended at once, without the program's window.
  WineFailed,
};

// Who may read a file that is saved: as before (a new file as the system makes it), or its owner
// alone, for a file that holds a secret.
enum class FileReaders : std::uint8_t { AsBefore, OwnerOnly };

class Environment {
 public:
  virtual ~Environment() = default;
  // The folder of the running executable, ending in the path separator.
  [[nodiscard]] virtual std::string ExecutableFolder() = 0;
  // The folder that holds Tachlyn.ini, ending in the path separator: the executable's folder,
  // unless the platform keeps an installed program's settings elsewhere.
  [[nodiscard]] virtual std::string SettingsFolder() { return ExecutableFolder(); }
  // True only for an existing file (not a folder); false for an empty path.
  [[nodiscard]] virtual bool FileExists(std::string_view path) = 0;
  // Starts a program without a shell: `program` is the file to run, `command_line` the whole
  // command line (the program's path first), `folder` the working folder. Waits until the new
  // process is idle, at most 3000 ms.
  virtual ProcessStart StartProcess(std::string_view program, std::string_view command_line,
                                    std::string_view folder) = 0;
  // Puts `text` in place of the whole content of the file at `path` in one step; a failure leaves
  // the old file as it was and names the file and the reason. With `readers` OwnerOnly the file
  // is readable by its owner alone from before the text is in it, an existing file included.
  virtual Status SaveFile(const std::string& path, std::string_view text, FileReaders readers) = 0;
  // One line on the program's standard error.
  virtual void WriteStandardError(std::string_view line) = 0;
  // The code page of the system's text files, in which Tachlyn.ini is written: UTF-8 unless the
  // system has an 8-bit one (Windows' ANSI code page).
  [[nodiscard]] virtual const CodePage& FileCodePage() { return Utf8CodePage(); }
  // The decimal separator of the user's locale.
  [[nodiscard]] virtual char DecimalSeparator() = 0;
  // Asks the application to end: the event loop stops once the current event has been handled
  // (or at once when it starts), without the shutdown sequence.
  virtual void Terminate() = 0;
};

}  // namespace tachlyn
