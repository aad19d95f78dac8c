#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/frame_fixture.h"
#include "app/settings_file.h"
#include "app/texts.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using testing::Bytes;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using testing::Value;

class ShutdownTest : public testing::FrameTest {
 protected:
  // Load LFS at start=0 keeps the start-up from launching the simulator, so its window is set by
  // hand afterwards: closesim is logged only when there is a window to close.
  void StartWith(std::string_view lfs_keys, std::string_view light_keys = "") {
    WriteIniWithLfs("1", "Load LFS at start=0\n" + std::string(lfs_keys), light_keys);
    Start();
    core.desktop.simulator_window = true;
  }
  // Drops what opening the connection sent, so that a later Sent() holds the packets of the
  // shutdown alone.
  void Connect() {
    core.Click(MenuItem::StartconnectiontoLFS1);
    core.link.TakeSent();
  }
  std::vector<Bytes> Sent() {
    std::vector<Bytes> bytes;
    for (SentDatagram& d : core.link.TakeSent())
      bytes.push_back(std::move(d.bytes));
    return bytes;
  }
  bool Pausing() { return core.view.TimerEnabled(Timer::tmAusschalten) && !core.WindowClosed(); }
  std::vector<std::string> PlatformCalls() {
    return Calls({"keyup", "closesim", "screensaver", "lowpower", "poweroff", "display", "exit"});
  }
};

TEST_F(ShutdownTest, QuitWithConnectionClosesItThenEverythingAfterThePause) {
  StartWith("");
  Connect();
  core.log.Take();
  core.Click(MenuItem::Quit1);
  EXPECT_THAT(Sent(), ElementsAre(Value("SSG", 0), Value("ISC", 0)));
  EXPECT_FALSE(core.link.IsSenderActive());
  EXPECT_FALSE(core.link.IsListenerActive());
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmInsim));
  EXPECT_TRUE(Pausing());
  EXPECT_EQ(core.view.TimerInterval(Timer::tmAusschalten), 4000);
  // 0x34 is the character code of 4, the hotkey in force when the ini names none. The simulator
  // and the screensaver are not touched before the tick.
  EXPECT_THAT(PlatformCalls(), ElementsAre("keyup 0x34"));
  EXPECT_FALSE(core.app.context().state.QuitConfirmed);

  core.Tick(Timer::tmAusschalten);
  EXPECT_TRUE(core.WindowClosed());
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(PlatformCalls(), ElementsAre("closesim", "screensaver on", "display free", "exit"));
  // StartWith was given no port, so finding one shows that the tick wrote the settings in force,
  // default included.
  EXPECT_NE(folder.Read("Tachlyn.ini").find("Insim port=61000"), std::string::npos);
}

TEST_F(ShutdownTest, QuitWithoutConnectionSendsNothingAndKeepsLfsWhenAsked) {
  StartWith("Ends with Tachlyn=0\n");
  core.log.Take();
  core.Click(MenuItem::Quit1);
  EXPECT_THAT(Sent(), IsEmpty());
  core.Tick(Timer::tmAusschalten);
  EXPECT_TRUE(core.WindowClosed());
  EXPECT_THAT(PlatformCalls(), ElementsAre("keyup 0x34", "screensaver on", "display free", "exit"));
}

TEST_F(ShutdownTest, CloseRequestBeforeQuitIsRefusedAndStartsTheShutdown) {
  StartWith("");
  Connect();
  // Refusing the close is what keeps the program alive for the pause; the request counts as Quit
  // and sends the same packets.
  core.Close();
  EXPECT_FALSE(core.WindowClosed());
  EXPECT_TRUE(Pausing());
  EXPECT_THAT(Sent(), ElementsAre(Value("SSG", 0), Value("ISC", 0)));
  core.Close();  // a second request within the pause is refused as well
  EXPECT_FALSE(core.WindowClosed());
  core.Tick(Timer::tmAusschalten);
  EXPECT_TRUE(core.WindowClosed());
}

TEST_F(ShutdownTest, QuitTwiceSendsTheKeyUpAgainButNoPackets) {
  StartWith("");
  Connect();
  core.Click(MenuItem::Quit1);
  Sent();
  core.log.Take();
  // The first click already closed the connection, so this one has nothing to send, yet the key is
  // released again and the pause goes on.
  core.Click(MenuItem::Quit1);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(PlatformCalls(), ElementsAre("keyup 0x34"));
  EXPECT_TRUE(Pausing());
  core.Tick(Timer::tmAusschalten);
  EXPECT_TRUE(core.WindowClosed());
}

TEST_F(ShutdownTest, ConnectionReopenedInThePauseIsClosedWithoutIsc) {
  StartWith("");
  core.Click(MenuItem::Quit1);
  // Quit found no connection to close, so the one opened now is left to the second phase, which
  // sends SSG 0 but no ISC.
  Connect();
  core.Tick(Timer::tmAusschalten);
  EXPECT_THAT(Sent(), ElementsAre(Value("SSG", 0)));
  EXPECT_FALSE(core.link.IsSenderActive());
  EXPECT_FALSE(core.link.IsListenerActive());
  EXPECT_TRUE(core.WindowClosed());
}

// The stored l is 0x6C, but key codes of letters are those of the capitals, so 0x4C for L has to
// be released.
TEST_F(ShutdownTest, KeyUpUsesTheUpperCasedHotkey) {
  StartWith("", "Hotkey=l\n");
  core.log.Take();
  core.Click(MenuItem::Quit1);
  EXPECT_THAT(PlatformCalls(), ElementsAre("keyup 0x4C"));
}

TEST_F(ShutdownTest, SettingsChangedInTheRunAreSaved) {
  StartWith("");
  core.Click(MenuItem::German1);
  core.Click(MenuItem::erminateonlyTachlyn1);
  core.app.imgDSClick();
  core.Click(MenuItem::Quit1);
  core.Tick(Timer::tmAusschalten);
  Settings saved;
  // The return value is compared with the state of the DS image after the click, so the test holds
  // whichever way the click switched it.
  EXPECT_TRUE(LoadSettings(folder.Path("Tachlyn.ini"), saved) ==
              (core.app.context().state.ImageDsTag == 1));
  EXPECT_EQ(saved.Language, 2);
  EXPECT_FALSE(saved.QuitLfsWithDisplay);
  EXPECT_EQ(saved.LfsExePath, settings().LfsExePath);
}

TEST_F(ShutdownTest, FailedSaveStillEndsTheProgram) {
  StartWith("");
  const std::string before = folder.Read("Tachlyn.ini");
  // The save writes Tachlyn.ini.tmp first; a folder of that name makes opening it fail, and the
  // old ini must then survive unchanged, without the German just chosen.
  std::filesystem::create_directories(folder.Path("Tachlyn.ini.tmp"));
  core.Click(MenuItem::German1);
  core.Click(MenuItem::Quit1);
  core.log.Take();
  core.Tick(Timer::tmAusschalten);
  EXPECT_TRUE(core.WindowClosed());
  EXPECT_THAT(PlatformCalls(), ElementsAre("closesim", "screensaver on", "display free", "exit"));
  EXPECT_EQ(folder.Read("Tachlyn.ini"), before);
}

TEST_F(ShutdownTest, FailedSaveIsToldOnceInTheLanguageAndTheProgramStillEnds) {
  struct Case {
    std::string_view language;
    bool scripted;  // else a folder in the way of the temporary file
    std::string_view reason;
  };
  // How the system refuses to open a folder as a file.
#ifdef _WIN32
  constexpr std::string_view kFolderInTheWay = ".tmp: Permission denied";
#else
  constexpr std::string_view kFolderInTheWay = ".tmp: Is a directory";
#endif
  for (const Case c :
       {Case{"1", true, ": failed as scripted"}, Case{"2", false, kFolderInTheWay}}) {
    WriteIniWithLfs(c.language, "Load LFS at start=0\n");
    const std::string before = folder.Read("Tachlyn.ini");
    const std::string path = folder.Path("Tachlyn.ini");
    if (!c.scripted) std::filesystem::create_directories(path + ".tmp");
    const auto fresh = StartedCore();
    fresh->environment.fail_next_save = c.scripted;
    fresh->Click(MenuItem::Quit1);
    fresh->log.Take();
    fresh->Tick(Timer::tmAusschalten);

    const std::string text(c.language == "1" ? SaveFailedText.english : SaveFailedText.german);
    const std::string reason = path + std::string(c.reason);
    // The whole log is compared, so a second report would fail the test. The same text goes to
    // standard error on one line and to the box on three, both before exit. closesim is missing
    // because no simulator window was set on this core.
    EXPECT_THAT(fresh->log.Take(),
                ElementsAre("screensaver on", "display free",
                            "stderr tachlyn: " + text + " " + path + " (" + reason + ")",
                            "message " + text + "\n" + path + "\n" + reason, "exit"));
    EXPECT_EQ(folder.Read("Tachlyn.ini"), before);
    std::filesystem::remove(path + ".tmp");
  }
}

// A termination signal is a close request: the shutdown runs as on Quit. A second one while it
// runs ends the program at once, with nothing saved and the simulator left open, but with the
// screensaver put back when the program had switched it off.
TEST_F(ShutdownTest, FirstSignalRunsTheShutdownAndASecondEndsAtOnce) {
  // Both settings are needed: the full shutdown logs screensaver on even when the program never
  // switched it off, but the shortcut of the second signal does so only with Prevent
  // screensaver=1.
  for (const bool prevent : {true, false}) {
    WriteIniWithLfs(
        "1", prevent ? "Load LFS at start=0\nPrevent screensaver=1\n" : "Load LFS at start=0\n");
    const std::string before = folder.Read("Tachlyn.ini");
    const auto fresh = StartedCore();
    fresh->desktop.simulator_window = true;
    fresh->Click(MenuItem::StartconnectiontoLFS1);
    fresh->link.TakeSent();
    fresh->log.Take();

    fresh->Signal();
    EXPECT_THAT(fresh->log.Take(), ElementsAre("keyup 0x34"));
    EXPECT_EQ(fresh->link.TakeSent().size(), 2U) << "SSG 0 and ISC 0";
    EXPECT_TRUE(fresh->view.TimerEnabled(Timer::tmAusschalten));
    EXPECT_FALSE(fresh->WindowClosed());

    fresh->Signal();
    EXPECT_TRUE(fresh->WindowClosed());
    const std::vector<std::string> restored = {"screensaver on", "display free", "exit at once"};
    EXPECT_EQ(fresh->log.Take(), prevent ? restored : std::vector<std::string>{"exit at once"});
    EXPECT_EQ(folder.Read("Tachlyn.ini"), before);
  }
}

// Answers the first-start question after a request to end came while it waited.
class RequestWhileAsked final : public Dialogs {
 public:
  RequestWhileAsked(RecordingView& view, std::function<bool(App&)> request)
      : view_(view), request_(std::move(request)) {}
  // Makes the request from inside the box, while FormCreate is still waiting for the answer, and
  // notes the effect before answering Yes, which chooses English. Taking the close request here
  // also empties it, so one found after the start-up was made later.
  Answer Inform(std::string_view /*text*/, Buttons /*buttons*/) override {
    answered_at_once = request_(*app);
    close_requested_within = view_.TakeCloseRequest();
    pause_within = view_.TimerEnabled(Timer::tmAusschalten);
    return Answer::Yes;
  }
  std::optional<std::string> OpenFile(std::string_view /*title*/, std::string_view /*ext*/,
                                      FileFilter /*filter*/) override {
    return std::nullopt;
  }

  // Set after construction, because the App needs these dialogs for its ports first; it has to be
  // set before FormCreate, as Inform uses it unchecked.
  App* app = nullptr;
  // These start as true so that the test fails if the question is never asked, since it expects
  // all three to be false.
  bool answered_at_once = true;
  bool close_requested_within = true;
  bool pause_within = true;

 private:
  void ShowError(std::string_view /*text*/) override {}
  [[nodiscard]] bool ErrorShown(std::string_view /*text*/) const override { return false; }

  RecordingView& view_;
  std::function<bool(App&)> request_;
};

// A close request or the end of the session while a box of the start-up waits: nothing of the
// shutdown runs in the middle of the start-up (it would restore the screensaver that the start-up
// then switches off again); the close is asked for once it is over.
TEST_F(ShutdownTest, ARequestToEndWithinTheStartUpClosesOnlyWhenItIsOver) {
  const struct {
    const char* what;
    std::function<bool(App&)> request;
  } cases[] = {
      {"close request", [](App& app) { return app.FormCloseQuery(); }},
      {"end of the session", [](App& app) { return app.EndSession(); }},
  };
  for (const auto& [what, request] : cases) {
    WriteIniWithLfs("0", "Load LFS at start=0\n");
    HeadlessCore fresh;
    fresh.environment.folder = folder.Folder();
    RequestWhileAsked dialogs(fresh.view, request);
    App app{Ports{fresh.view, fresh.link, fresh.desktop, dialogs, fresh.clock, fresh.environment,
                  fresh.second_screen}};
    dialogs.app = &app;
    app.FormCreate();
    EXPECT_FALSE(dialogs.answered_at_once) << what;
    EXPECT_FALSE(dialogs.close_requested_within) << what;
    EXPECT_FALSE(dialogs.pause_within) << what;
    EXPECT_TRUE(fresh.view.TakeCloseRequest()) << what << ": once the start-up is over";
    EXPECT_EQ(app.context().state.settings.Language, 1) << what << ": the start-up went on";
  }
}

// A termination signal while a box of the start-up waits (a log-off, systemctl stop): the
// platform is to cancel the questions, and the program ends when the start-up is over, without
// starting the simulator, without the shutdown and without writing Tachlyn.ini; what the start-up
// switched off is put back.
TEST_F(ShutdownTest, ATerminationSignalWithinTheStartUpEndsItWithNothingStartedOrSaved) {
  const std::string ini = "[LFS]\nComplete path to lfs.exe=" + folder.Write("LFS/LFS.exe", "MZ") +
                          "\nLoad LFS at start=1\nPrevent screensaver=1\n";
  WriteIni(ini);
  HeadlessCore fresh;
  fresh.environment.folder = folder.Folder();
  App::AfterSignal after = App::AfterSignal::Wait;
  RequestWhileAsked dialogs(fresh.view, [&after](App& app) {
    after = app.TerminationSignal();
    return after == App::AfterSignal::EndNow;
  });
  App app{Ports{fresh.view, fresh.link, fresh.desktop, dialogs, fresh.clock, fresh.environment,
                fresh.second_screen}};
  dialogs.app = &app;
  app.FormCreate();
  EXPECT_EQ(after, App::AfterSignal::CancelQuestions);
  EXPECT_TRUE(app.EndRequested());
  EXPECT_FALSE(fresh.view.TakeCloseRequest());
  const std::vector<std::string> calls = fresh.log.Take();
  EXPECT_THAT(calls, Not(Contains(StartsWith("startsim"))));
  EXPECT_THAT(calls, Contains("screensaver on"));
  EXPECT_EQ(folder.Read("Tachlyn.ini"), ini);
}

// The end of the session leaves a few seconds: the first phase runs at once without the pause,
// and the window's close right after it runs the second. Quit chosen just before changes
// nothing of that. A failed save is told on standard error only: nobody reads a box then.
TEST_F(ShutdownTest, TheEndOfTheSessionRunsTheWholeShutdownAtOnce) {
  for (const bool quit_before : {false, true}) {
    WriteIniWithLfs("1", "Load LFS at start=0\nPrevent screensaver=1\n");
    const auto fresh = StartedCore();
    fresh->desktop.simulator_window = true;
    fresh->Click(MenuItem::StartconnectiontoLFS1);
    if (quit_before) fresh->Click(MenuItem::Quit1);
    fresh->link.TakeSent();
    fresh->log.Take();
    // With the old file gone, the setting found at the end can only come from the save in
    // FormClose.
    std::filesystem::remove(folder.Path("Tachlyn.ini"));

    ASSERT_TRUE(fresh->app.EndSession());
    // After Quit the two packets were already sent and taken above, so none are left to send; the
    // key is released again all the same.
    EXPECT_EQ(fresh->link.TakeSent().size(), quit_before ? 0U : 2U) << "SSG 0 and ISC 0";
    EXPECT_FALSE(fresh->view.TimerEnabled(Timer::tmAusschalten));
    // From here the close is granted, in contrast to the pause after Quit. FormClose is called
    // directly, and the log shows no exit.
    EXPECT_TRUE(fresh->app.FormCloseQuery());
    fresh->app.FormClose();
    EXPECT_THAT(fresh->log.Take(),
                ElementsAre("keyup 0x34", "closesim", "screensaver on", "display free"));
    EXPECT_NE(folder.Read("Tachlyn.ini").find("Prevent screensaver=1"), std::string::npos);
  }

  WriteIniWithLfs("1", "Load LFS at start=0\n");
  const auto failing = StartedCore();
  failing->environment.fail_next_save = true;
  ASSERT_TRUE(failing->app.EndSession());
  failing->log.Take();
  failing->app.FormClose();
  const std::vector<std::string> calls = failing->log.Take();
  EXPECT_EQ(
      std::ranges::count_if(
          calls, [](const std::string& line) { return line.starts_with("stderr tachlyn: "); }),
      1);
  EXPECT_EQ(std::ranges::count_if(
                calls, [](const std::string& line) { return line.starts_with("message "); }),
            0);
}

TEST_F(ShutdownTest, SignalAfterQuitIsOnlyAnotherCloseRequest) {
  StartWith("");
  core.Click(MenuItem::Quit1);
  core.log.Take();
  // Only a second signal ends the program at once. Quit does not count as the first, so the pause
  // goes on and the tick runs the full second phase.
  core.Signal();
  EXPECT_THAT(PlatformCalls(), ElementsAre("keyup 0x34"));
  EXPECT_FALSE(core.WindowClosed());
  core.Tick(Timer::tmAusschalten);
  EXPECT_THAT(PlatformCalls(), ElementsAre("closesim", "screensaver on", "display free", "exit"));
}

}  // namespace
}  // namespace tachlyn
