#include "app/start_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/temp_folder.h"
#include "desktop/x11/x_server.h"

namespace tachlyn {
namespace {

using testing::TempFolder;

class StartProcessTest : public ::testing::Test {
 protected:
  // Without a display, no start waits for a window; a test that needs one sets DISPLAY.
  StartProcessTest()
      : saved_path_(Variable("PATH")),
        saved_display_(std::getenv("DISPLAY") ? Variable("DISPLAY") : "") {
    std::filesystem::create_directories(folder.Path("work"));
    unsetenv("DISPLAY");
  }
  ~StartProcessTest() override {
    setenv("PATH", saved_path_.c_str(), 1);
    if (saved_display_.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", saved_display_.c_str(), 1);
    }
  }
  static std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  }

  // Returns the program's path, for the callers that need it.
  std::string Executable(std::string_view name,  // NOLINT(modernize-use-nodiscard)
                         std::string_view text) const {
    std::string path = folder.Write(name, text);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }
  // The file the started process writes; it runs on its own, so give it time to appear.
  [[nodiscard]] std::string WaitForFile(std::string_view name) const {
    for (int i = 0; i < 500 && folder.Read(name).find("end") == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return folder.Read(name);
  }
  [[nodiscard]] std::string WorkFolder() const { return folder.Path("work") + "/"; }

  TempFolder folder;

 private:
  std::string saved_path_;
  std::string saved_display_;
};

constexpr std::string_view kRecordingScript =
    "#!/bin/sh\nfor a in \"$@\"; do echo \"arg:$a\"; done > started.txt\n"
    "pwd >> started.txt\necho end >> started.txt\n";

TEST_F(StartProcessTest, ProgramRunsWithItsArgumentsInItsWorkingFolder) {
  const std::string program = Executable("my lfs/LFS.exe", kRecordingScript);
  // The path holds a space and still comes off the command line as the program; $HOME arrives as
  // written, since no shell expands it.
  ASSERT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000 $HOME", WorkFolder()),
            ProcessStart::Started);
  EXPECT_EQ(WaitForFile("work/started.txt"),
            "arg:/Insim=61000\narg:$HOME\n" + folder.Path("work") + "\nend\n");
}

TEST_F(StartProcessTest, WindowsExecutableRunsThroughWineWhenItIsOnThePath) {
  Executable("bin/wine", kRecordingScript);
  setenv("PATH", folder.Path("bin").c_str(), 1);
  // The leading MZ marks a Windows executable, so the script installed as wine receives the
  // program's path as its first argument.
  const std::string program = Executable("LFS/LFS.exe", "MZ\x90");
  ASSERT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000", WorkFolder()),
            ProcessStart::Started);
  EXPECT_EQ(WaitForFile("work/started.txt"),
            "arg:" + program + "\narg:/Insim=61000\n" + folder.Path("work") + "\nend\n");
}

TEST_F(StartProcessTest, WindowsExecutableWithoutWineIsToldAndNeverHandedToAShell) {
  // A shell would run the second line of this file.
  setenv("PATH", folder.Path("empty").c_str(), 1);
  const std::string program = Executable("LFS/LFS.exe", "MZ\ntouch marker\n");
  EXPECT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000", WorkFolder()),
            ProcessStart::WineMissing);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(folder.Exists("work/marker"));
}

// With a display the start waits for the window: a wine that has ended before showing one failed
// to start the program; one still running without a window is only slow.
TEST_F(StartProcessTest, WineThatEndsAtOnceIsToldApartFromASlowOne) {
  const testing::XServer server(testing::XServer::WindowManager::Absent);
  setenv("DISPLAY", server.name().c_str(), 1);
  setenv("PATH", folder.Path("bin").c_str(), 1);
  const std::string program = Executable("LFS/LFS.exe", "MZ\x90");
  struct Case {
    std::string_view wine;
    ProcessStart expected;
  };
  for (const Case& c : {Case{"#!/bin/sh\nexit 1\n", ProcessStart::WineFailed},
                        Case{"#!/bin/sh\nexec /bin/sleep 4\n", ProcessStart::Started}}) {
    Executable("bin/wine", c.wine);
    EXPECT_EQ(StartProcessWithoutShell(program, program, WorkFolder()), c.expected) << c.wine;
  }
}

TEST_F(StartProcessTest, FailedStartSaysSo) {
  const std::string missing = folder.Path("LFS/LFS.exe");
  EXPECT_EQ(StartProcessWithoutShell(missing, missing + " /Insim=61000", WorkFolder()),
            ProcessStart::Failed);
  // The program exists this time; only the working folder is missing, and that has to count as a
  // failed start too.
  const std::string program = Executable("LFS/LFS.exe", kRecordingScript);
  EXPECT_EQ(StartProcessWithoutShell(program, program, folder.Path("no such folder/")),
            ProcessStart::Failed);
}

}  // namespace
}  // namespace tachlyn
