// The start-up sequence FormCreate: every step runs once, in this order, before the window is
// first shown.
#include <array>
#include <string>

#include "app/app.h"
#include "app/settings_file.h"
#include "app/texts.h"
#include "core/cp1252.h"
#include "desktop/hotkey.h"
#include "link/simulator.h"

namespace tachlyn {
namespace {

constexpr std::int32_t kHighestInsimPort = 65534;
constexpr int kSearchAttempts = 3;
constexpr std::string_view kDefaultExtension = "exe";
constexpr FileFilter kLfsExeFilter = {"Live For Speed (LFS.exe)", "LFS.exe"};
constexpr std::string_view kDefaultHotkey = "4";
// The entries of the LED submenu, for RpmLedBehavior 1 to 3.
constexpr std::array<MenuItem, 3> kLedEntries = {MenuItem::logarithmically1, MenuItem::linear1,
                                                 MenuItem::linear21};

// A stored Language other than 1 or 2 counts as not chosen yet, since every bilingual text needs
// one of the two: the question is asked as on the first start.
void AskLanguageIfUnknown(Context& context) {
  std::int32_t& language = context.state.settings.Language;
  if (language == 1 || language == 2) return;
  const Answer answer = context.ports.dialogs.Inform(FirstStartText, Buttons::YesNo);
  language = answer == Answer::Yes ? 1 : 2;
}

// Up to three rounds of message and file dialog while LfsExePath names no file; returns whether
// it names one afterwards. Otherwise the user is told that the program ends.
bool SearchLfsExe(Context& context) {
  Settings& settings = context.state.settings;
  Dialogs& dialogs = context.ports.dialogs;
  Environment& environment = context.ports.environment;
  const int language = context.language();
  for (int attempt = 0; attempt < kSearchAttempts && !environment.FileExists(settings.LfsExePath);
       ++attempt) {
    dialogs.Inform(PathNeededText.For(language), Buttons::Ok);
    if (auto chosen =
            dialogs.OpenFile(SearchLfsExeText.For(language), kDefaultExtension, kLfsExeFilter)) {
      settings.LfsExePath = std::move(*chosen);
    }
  }
  if (environment.FileExists(settings.LfsExePath)) return true;
  dialogs.Inform(InvalidPathText.For(language), Buttons::Ok);
  return false;
}

void CorrectRanges(Settings& settings) {
  if (settings.InsimPort < 0 || settings.InsimPort > kHighestInsimPort) {
    settings.InsimPort = sim::kDefaultInsimPort;
  }
  if (settings.RpmLedBehavior < 1 || settings.RpmLedBehavior > kLedEntries.size()) {
    settings.RpmLedBehavior = 1;
  }
}

void TickSettings(Context& context) {
  const Settings& settings = context.state.settings;
  MenuTicks& ticks = context.ticks;
  ticks.Tick(kLedEntries[settings.RpmLedBehavior - 1U]);
  ticks.Tick(settings.Language == 1 ? MenuItem::English1 : MenuItem::German1);
  ticks.Tick(settings.LoadLfsAtStart ? MenuItem::StartLFSatTachlynstart1
                                     : MenuItem::StartonlyTachlyn1);
  ticks.Tick(settings.QuitLfsWithDisplay ? MenuItem::erminatebothLFSandTachlyn1
                                         : MenuItem::erminateonlyTachlyn1);
  ticks.Tick(SizeItemFor(settings.Size));
}

// The folder part of a path, ending in its separator; empty when the path has none.
std::string_view FolderOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
}

// Starts the simulator with its InSim port on the command line, in its own folder. The path is
// handed over as the program to run, so that a path with blanks cannot name another program.
ProcessStart StartLfs(Context& context) {
  const Settings& settings = context.state.settings;
  const std::string command_line =
      settings.LfsExePath + std::string(sim::kInsimOption) + std::to_string(settings.InsimPort);
  return context.ports.environment.StartProcess(settings.LfsExePath, command_line,
                                                FolderOf(settings.LfsExePath));
}

// A hotkey that is empty or whose first character, upper-cased, is not allowed becomes "4";
// otherwise it stays as stored, a lower-case letter included.
void CheckHotkey(Context& context) {
  std::string& hotkey = context.state.settings.LightHotkey;
  const auto first = FirstUtf8Char(hotkey);
  if (!first || !IsValidHotkeyChar(first->code_point)) hotkey = kDefaultHotkey;
  context.view().SetEditText(hotkey);
}

}  // namespace

void App::FormCreate() {
  Settings& settings = context_.state.settings;
  starting_ = true;

  screensaver_.SaveScreensaverState();
  Environment& environment = context_.ports.environment;
  const bool lights_always_on = LoadSettings(SettingsFilePath(environment.SettingsFolder()),
                                             settings, environment.FileCodePage());
  AskLanguageIfUnknown(context_);
  menu_.ApplyLanguage();
  // Without lfs.exe the program ends as soon as its event loop would start; the remaining steps
  // still run, and the shutdown sequence does not.
  if (!SearchLfsExe(context_)) context_.state.EndRequested = true;
  // A termination signal during the questions: the program ends, with nothing started or saved.
  if (start_cancelled_) context_.state.EndRequested = true;

  CorrectRanges(settings);
  TickSettings(context_);
  menu_.ShowQuitCaption();
  if (settings.PreventScreensaver) {
    context_.ticks.Tick(MenuItem::Preventscreensaver1);
    // The tick promises a suppressed screensaver, as ticking the item from the menu does.
    screensaver_.DisableScreensaver();
  }
  // A start that failed for a reason the user can mend (administrator rights, wine) is told;
  // any other failed start is not.
  const ProcessStart started = settings.LoadLfsAtStart && !context_.state.EndRequested
                                   ? StartLfs(context_)
                                   : ProcessStart::Failed;
  TellFailedStart(started);
  CheckHotkey(context_);
  // The window always paints through an off-screen buffer; there is nothing to switch on.

  race_info_.StartUp();
  fuel_display_.StartUp();
  headlight_relay_.StartUp(lights_always_on);
  clock_display_.StartUp();
  ApplyStripScale();
  ArrangeWindows();
  // A simulator whose window is not there yet is arranged when it comes.
  if (started == ProcessStart::Started) late_window_.SimulatorStarted();
  // A program about to end serves nothing.
  if (!context_.state.EndRequested) second_screen_.StartUp();
  started_ = true;
  starting_ = false;
  // A program that ends here skips the shutdown sequence and its restore: what the start switched
  // off is put back now. Otherwise a request to end that came during the start-up asks to close
  // now.
  if (context_.state.EndRequested) {
    screensaver_.RestoreIfSwitchedOff();
  } else if (close_deferred_) {
    context_.view().RequestClose();
  }
}

}  // namespace tachlyn
