#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/frame_fixture.h"
#include "app/texts.h"
#include "headless/script.h"

namespace tachlyn {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class StartUpTest : public testing::FrameTest {
 protected:
  // The start of the simulator is listed with the boxes, so a test also sees that it comes after
  // the questions.
  std::vector<std::string> Dialogs() { return Calls({"message", "filedialog", "startsim"}); }
  static std::string Message(std::string_view text) { return "message " + std::string(text); }
  // Message boxes and file dialogs take their replies from one queue in the order they open, so a
  // message that precedes a file dialog needs a reply of its own. Only a file dialog's reply
  // carries a path.
  void AnswerOk() { core.dialogs.replies.push_back({Answer::Ok, std::nullopt}); }
  void AnswerFile(const std::string& path) { core.dialogs.replies.push_back({Answer::Ok, path}); }
  void CancelDialog() { core.dialogs.replies.push_back({Answer::Closed, std::nullopt}); }
};

// There is no Tachlyn.ini here, so both the language and the path have to be asked for. The three
// replies answer the language question, the note that the path is needed and the file dialog.
TEST_F(StartUpTest, FirstStartAsksTheLanguageAndSearchesLfsExe) {
  const std::string exe = folder.Write("Live for Speed/LFS.exe", "MZ");
  core.dialogs.replies.push_back({Answer::Yes, {}});
  AnswerOk();
  AnswerFile(exe);
  Start();

  // The last part of the startsim line is the folder of the chosen file, with its closing slash.
  // The space in the name checks that the path gets through whole.
  const std::string lfs_folder = folder.Folder() + "Live for Speed/";
  EXPECT_THAT(Dialogs(),
              ElementsAre(Message(FirstStartText), Message(PathNeededText.english),
                          "filedialog Please search your lfs.exe!",
                          "startsim " + exe + "|" + exe + " /Insim=61000|" + lfs_folder));
  EXPECT_EQ(settings().Language, 1);
  EXPECT_EQ(settings().LfsExePath, exe);
  EXPECT_FALSE(core.app.EndRequested());
  EXPECT_FALSE(folder.Exists("Tachlyn.ini")) << "written only at shutdown";
}

// Closing the language box without a choice counts as not Yes, so it stores 2, just as a No would.
TEST_F(StartUpTest, AnyAnswerButYesChoosesGerman) {
  WriteIniWithLfs("0");
  core.dialogs.replies.push_back({Answer::Closed, {}});
  Start();
  EXPECT_EQ(settings().Language, 2);
  EXPECT_EQ(Caption(MenuItem::StartconnectiontoLFS1), "Verbindung zu LFS aufbauen");
  EXPECT_TRUE(Ticked(MenuItem::German1));
}

TEST_F(StartUpTest, StoredLanguageOutsideOneAndTwoIsAskedAgain) {
  for (const std::string_view stored : {"3", "-1", "x"}) {
    WriteIniWithLfs(stored);
    const auto fresh = StartedCore({{Answer::Yes, {}}});
    EXPECT_EQ(fresh->app.context().state.settings.Language, 1) << stored;
    // The language question has to be the very first call, since the later texts depend on its
    // answer.
    EXPECT_EQ(fresh->log.lines().front(), Message(FirstStartText)) << stored;
  }
}

// The stored path names an existing folder instead of the file, so it does not count as valid. No
// replies are queued, which leaves each file dialog without a path: three rounds of message and
// dialog, then the final message, seven calls in all.
TEST_F(StartUpTest, ThreeCancelledSearchesEndTheProgram) {
  WriteIni("[Language]\nLanguage=2\n[LFS]\nComplete path to lfs.exe=" + folder.Folder() + "\n");
  Start();
  const std::string needed = Message(PathNeededText.german);
  const std::string dialog = "filedialog Bitte suche Deine LFS.exe!";
  EXPECT_THAT(
      Calls({"message", "filedialog"}),
      ElementsAre(needed, dialog, needed, dialog, needed, dialog, Message(InvalidPathText.german)));
  EXPECT_TRUE(core.app.EndRequested());
  // The remaining steps ran all the same.
  EXPECT_EQ(core.view.EditText(), "4");
  EXPECT_TRUE(Ticked(MenuItem::erminatebothLFSandTachlyn1));
}

// The only reply goes to the language question, so the search for the file fails. The driver then
// terminates once, and the later close line must not add a second end or a save.
TEST_F(StartUpTest, WithoutLfsExeTheDriverEndsBeforeAnyShutdown) {
  std::istringstream script("answer yes\nstart\nclose\n");
  std::ostringstream out;
  EXPECT_EQ(RunScript(script, core, out).error(), "");
  EXPECT_TRUE(core.environment.terminated);
  EXPECT_EQ(std::count(core.log.lines().begin(), core.log.lines().end(), "terminate"), 1);
  EXPECT_FALSE(folder.Exists("Tachlyn.ini"));
}

// No path is stored, so the search fails after the screensaver was already switched off. The
// script sets the first two switches on and the third off beforehand; only those two may be
// switched on again, hence no "poweroff on" in the list.
TEST_F(StartUpTest, AnEarlyEndPutsBackTheScreensaverTheStartSwitchedOff) {
  WriteIni("[Language]\nLanguage=1\n[LFS]\nLoad LFS at start=0\nPrevent screensaver=1\n");
  std::istringstream script("screensaver yes yes no\nstart\n");
  std::ostringstream out;
  EXPECT_EQ(RunScript(script, core, out).error(), "");
  EXPECT_THAT(Calls({"screensaver", "lowpower", "poweroff", "terminate"}),
              ElementsAre("screensaver off", "lowpower off", "poweroff off", "screensaver on",
                          "lowpower on", "terminate"));
  EXPECT_TRUE(core.desktop.screensaver && core.desktop.low_power);
  EXPECT_FALSE(core.desktop.power_off);
}

TEST_F(StartUpTest, FileChosenOnTheThirdTryLetsTheStartGoOn) {
  const std::string exe = folder.Write("LFS/LFS.exe", "MZ");
  WriteIni("[Language]\nLanguage=1\n[LFS]\nLoad LFS at start=0\n");
  for (int i = 0; i < 2; ++i) {
    AnswerOk();
    CancelDialog();
  }
  AnswerOk();
  AnswerFile(exe);
  Start();
  const auto calls = Dialogs();
  // Three rounds of message and file dialog make six. A start of the simulator would be a seventh,
  // but the settings turn it off.
  EXPECT_EQ(calls.size(), 6U);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), Message(InvalidPathText.english)), 0);
  EXPECT_FALSE(core.app.EndRequested());
  EXPECT_EQ(settings().LfsExePath, exe);
}

TEST_F(StartUpTest, ValidPathAsksNothingAndStartsLfsWithItsPort) {
  struct Case {
    std::string_view stored_port;
    std::string_view command_port;
  };
  // Ports 0 to 65534 are kept, both ends included; 65535, -1 and a missing entry fall back to
  // 61000.
  for (const Case c : {Case{"", "61000"}, Case{"Insim port=29999\n", "29999"},
                       Case{"Insim port=0\n", "0"}, Case{"Insim port=65534\n", "65534"},
                       Case{"Insim port=65535\n", "61000"}, Case{"Insim port=-1\n", "61000"}}) {
    const std::string exe = WriteIniWithLfs("1", c.stored_port);
    const auto fresh = StartedCore();
    const std::string expected = "startsim " + exe + "|" + exe +
                                 " /Insim=" + std::string(c.command_port) + "|" + folder.Folder() +
                                 "LFS/";
    EXPECT_THAT(fresh->log.lines(), Contains(expected)) << c.stored_port;
    EXPECT_THAT(fresh->log.lines(), Not(Contains(StartsWith("message")))) << c.stored_port;
    EXPECT_EQ(std::to_string(fresh->app.context().state.settings.InsimPort), c.command_port);
  }
}

TEST_F(StartUpTest, NoStartOfLfsWhenNotWanted) {
  WriteIniWithLfs("1", "Load LFS at start=0\n");
  Start();
  EXPECT_THAT(Dialogs(), IsEmpty());
  EXPECT_TRUE(Ticked(MenuItem::StartonlyTachlyn1));
  EXPECT_FALSE(Ticked(MenuItem::StartLFSatTachlynstart1));
}

TEST_F(StartUpTest, HotkeyIsCheckedOnItsFirstCharacterUpperCased) {
  struct Case {
    std::string_view stored;
    std::string_view kept;
  };
  // The check ignores case but the stored character keeps its own, so q stays q. The single byte
  // D6 is Ö in Latin-1 and comes back as UTF-8. The small ö is refused although Ö is kept, so the
  // upper-casing does not reach it.
  for (const Case c :
       {Case{"Hotkey=e\n", "4"}, Case{"Hotkey=q\n", "q"}, Case{"Hotkey=l\n", "l"},
        Case{"Hotkey=\n", "4"}, Case{"", "4"}, Case{"Hotkey=Ö\n", "Ö"}, Case{"Hotkey=\xD6\n", "Ö"},
        Case{"Hotkey=ö\n", "4"}, Case{"Hotkey=1\n", "4"}, Case{"Hotkey=9\n", "9"}}) {
    WriteIniWithLfs("1", "", c.stored);
    const auto fresh = StartedCore();
    EXPECT_EQ(fresh->app.context().state.settings.LightHotkey, c.kept) << c.stored;
    EXPECT_EQ(fresh->view.EditText(), c.kept) << c.stored;
  }
}

TEST_F(StartUpTest, LedProfileIsCorrectedAndTicked) {
  struct Case {
    std::string_view stored;
    MenuItem ticked;
  };
  // Values outside 1 to 3, and text that is no number, become 1.
  for (const Case c :
       {Case{"1", MenuItem::logarithmically1}, Case{"2", MenuItem::linear1},
        Case{"3", MenuItem::linear21}, Case{"4", MenuItem::logarithmically1},
        Case{"0", MenuItem::logarithmically1}, Case{"x", MenuItem::logarithmically1}}) {
    WriteIniWithLfs("1", "[Behavior of rpm leds]\nType=" + std::string(c.stored) + "\n");
    const auto fresh = StartedCore();
    for (const MenuItem item :
         {MenuItem::logarithmically1, MenuItem::linear1, MenuItem::linear21}) {
      EXPECT_EQ(fresh->view.menu(item).checked, item == c.ticked) << c.stored;
    }
    // Relies on the three menu items being consecutive in the enum, in the order of the stored
    // values: linear21 lies two after logarithmically1, which gives 3.
    EXPECT_EQ(fresh->app.context().state.settings.RpmLedBehavior,
              static_cast<int>(c.ticked) - static_cast<int>(MenuItem::logarithmically1) + 1);
  }
}

TEST_F(StartUpTest, QuitCaptionFollowsTheStoredQuitSettingInGerman) {
  WriteIniWithLfs("2", "Ends with Tachlyn=0\n");
  Start();
  EXPECT_TRUE(Ticked(MenuItem::erminateonlyTachlyn1));
  EXPECT_FALSE(Ticked(MenuItem::erminatebothLFSandTachlyn1));
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn beenden");
  EXPECT_EQ(Caption(MenuItem::erminatebothLFSandTachlyn1), "Tachlyn und LFS beenden");
}

TEST_F(StartUpTest, StoredScreensaverSettingTicksTheItemAndSuppressesTheScreensaver) {
  const std::initializer_list<std::string_view> switches = {"screensaver", "lowpower", "poweroff"};
  WriteIniWithLfs("1");
  Start();
  EXPECT_THAT(Calls(switches), IsEmpty());
  EXPECT_FALSE(Ticked(MenuItem::Preventscreensaver1));

  WriteIniWithLfs("1", "Prevent screensaver=1\n");
  const auto fresh = StartedCore();
  EXPECT_TRUE(fresh->view.menu(MenuItem::Preventscreensaver1).checked);
  EXPECT_TRUE(fresh->view.menu(MenuItem::StartLFSatTachlynstart1).checked)
      << "a check item beside the radio items";
  std::vector<std::string> switched;
  // Calls reads the log of the fixture's own core, so the log of the fresh one is filtered here.
  // The space before "off" keeps the name "poweroff" from matching by itself.
  for (const std::string& line : fresh->log.lines()) {
    if (line.find(" off") != std::string::npos) switched.push_back(line);
  }
  EXPECT_THAT(switched, ElementsAre("screensaver off", "lowpower off", "poweroff off"));
}

// The dialog as the start-up opens it: title, default extension and the one filter.
class RecordingDialogs final : public Dialogs {
 public:
  // Yes picks English at the language question, which is why the expected dialog title is the
  // English one.
  Answer Inform(std::string_view /*text*/, Buttons /*buttons*/) override { return Answer::Yes; }
  std::optional<std::string> OpenFile(std::string_view title, std::string_view default_ext,
                                      FileFilter filter) override {
    opened.push_back(std::string(title) + "|" + std::string(default_ext) + "|" +
                     std::string(filter.name) + "|" + std::string(filter.pattern));
    // No path means a cancelled dialog, so the start-up opens it again until its three tries are
    // used up.
    return std::nullopt;
  }
  std::vector<std::string> opened;

 private:
  void ShowError(std::string_view /*text*/) override {}
  [[nodiscard]] bool ErrorShown(std::string_view /*text*/) const override { return false; }
};

TEST_F(StartUpTest, FileDialogListsOnlyLfsExe) {
  RecordingDialogs dialogs;
  // A separate App on the ports of core, with only the dialogs exchanged. The recorder is declared
  // first because the App refers to it and must be destroyed before it.
  App app{Ports{core.view, core.link, core.desktop, dialogs, core.clock, core.environment,
                core.second_screen}};
  app.FormCreate();
  // Must stop the test on failure, as the next line reads the first element.
  ASSERT_EQ(dialogs.opened.size(), 3U);
  EXPECT_EQ(dialogs.opened[0], "Please search your lfs.exe!|exe|Live For Speed (LFS.exe)|LFS.exe");
}

}  // namespace
}  // namespace tachlyn
