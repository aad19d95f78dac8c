// The headless core with its executable folder in a fresh temporary folder, for tests of the
// start-up, the menu and the shutdown.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/temp_folder.h"
#include "headless/headless_core.h"

namespace tachlyn::testing {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() { core.environment.folder = folder.Folder(); }

  void WriteIni(std::string_view text) const { folder.Write("Tachlyn.ini", text); }
  // A Tachlyn.ini with a simulator that exists and the given further lines in [LFS].
  std::string WriteIniWithLfs(std::string_view language = "1", std::string_view lfs_keys = "",
                              std::string_view light_keys = "") {
    std::string exe = folder.Write("LFS/LFS.exe", "MZ");
    WriteIni("[Lights]\n" + std::string(light_keys) + "[LFS]\nComplete path to lfs.exe=" + exe +
             "\n" + std::string(lfs_keys) + "[Language]\nLanguage=" + std::string(language) + "\n");
    return exe;
  }
  void Start() { core.app.FormCreate(); }
  // A core of its own for one row of a table, started on the Tachlyn.ini of the folder with
  // these answers to its dialogs.
  std::unique_ptr<HeadlessCore> StartedCore(std::deque<ScriptedDialogs::Reply> replies = {}) {
    auto fresh = std::make_unique<HeadlessCore>();
    fresh->environment.folder = folder.Folder();
    fresh->dialogs.replies = std::move(replies);
    fresh->app.FormCreate();
    return fresh;
  }
  [[nodiscard]] const Settings& settings() { return core.app.context().state.settings; }
  [[nodiscard]] bool Ticked(MenuItem item) { return core.view.menu(item).checked; }
  [[nodiscard]] const std::string& Caption(MenuItem item) { return core.view.menu(item).caption; }

  // The platform calls whose lines start with one of the prefixes, in order; the rest is
  // dropped from the log.
  std::vector<std::string> Calls(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> kept;
    for (std::string& line : core.log.Take()) {
      for (const std::string_view prefix : prefixes) {
        if (line.starts_with(prefix)) {
          kept.push_back(std::move(line));
          break;
        }
      }
    }
    return kept;
  }

  TempFolder folder;
  HeadlessCore core;
};

}  // namespace tachlyn::testing
