#include "app/start_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/temp_folder.h"

namespace tachlyn {
namespace {

using testing::TempFolder;

class StartProcessTest : public ::testing::Test {
 protected:
  StartProcessTest() : saved_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    std::filesystem::create_directories(folder.Path("work"));
  }
  ~StartProcessTest() override { setenv("PATH", saved_path_.c_str(), 1); }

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
};

constexpr std::string_view kRecordingScript =
    "#!/bin/sh\nfor a in \"$@\"; do echo \"arg:$a\"; done > started.txt\n"
    "pwd >> started.txt\necho end >> started.txt\n";

TEST_F(StartProcessTest, ProgramRunsWithItsArgumentsInItsWorkingFolder) {
  const std::string program = Executable("my lfs/LFS.exe", kRecordingScript);
  ASSERT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000 $HOME", WorkFolder()),
            ProcessStart::Started);
  EXPECT_EQ(WaitForFile("work/started.txt"),
            "arg:/Insim=61000\narg:$HOME\n" + folder.Path("work") + "\nend\n");
}

TEST_F(StartProcessTest, WindowsExecutableRunsThroughWineWhenItIsOnThePath) {
  Executable("bin/wine", kRecordingScript);
  setenv("PATH", folder.Path("bin").c_str(), 1);
  const std::string program = Executable("LFS/LFS.exe", "MZ\x90");
  ASSERT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000", WorkFolder()),
            ProcessStart::Started);
  EXPECT_EQ(WaitForFile("work/started.txt"),
            "arg:" + program + "\narg:/Insim=61000\n" + folder.Path("work") + "\nend\n");
}

TEST_F(StartProcessTest, WindowsExecutableWithoutWineIsNeverHandedToAShell) {
  // A shell would run the second line of this file.
  setenv("PATH", folder.Path("empty").c_str(), 1);
  const std::string program = Executable("LFS/LFS.exe", "MZ\ntouch marker\n");
  EXPECT_EQ(StartProcessWithoutShell(program, program + " /Insim=61000", WorkFolder()),
            ProcessStart::Failed);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(folder.Exists("work/marker"));
}

TEST_F(StartProcessTest, FailedStartSaysSo) {
  const std::string missing = folder.Path("LFS/LFS.exe");
  EXPECT_EQ(StartProcessWithoutShell(missing, missing + " /Insim=61000", WorkFolder()),
            ProcessStart::Failed);
  const std::string program = Executable("LFS/LFS.exe", kRecordingScript);
  EXPECT_EQ(StartProcessWithoutShell(program, program, folder.Path("no such folder/")),
            ProcessStart::Failed);
}

}  // namespace
}  // namespace tachlyn
