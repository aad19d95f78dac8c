/*
 * Clicks menu items on the headless core and checks that captions, ticks and settings change
 * together. A test writes Tachlyn.ini first and starts the core after it, because the start-up
 * reads the language from that file. There is no restart in between, so what is expected after a
 * click is a change in the running program.
 */
#include <gtest/gtest.h>

#include "app/frame_fixture.h"
#include "app/texts.h"

namespace tachlyn {
namespace {

class MenuTest : public testing::FrameTest {
 protected:
  void StartIn(std::string_view language) {
    WriteIniWithLfs(language, "Load LFS at start=0\n");
    Start();
  }
};

TEST_F(MenuTest, ChoosingALanguageChangesEveryCaptionAtOnce) {
  StartIn("2");
  for (const MenuCaption& entry : MenuCaptions) {
    EXPECT_EQ(Caption(entry.item), entry.caption.german) << Name(entry.item);
  }
  core.Click(MenuItem::English1);
  EXPECT_EQ(settings().Language, 1);
  EXPECT_TRUE(Ticked(MenuItem::English1));
  EXPECT_FALSE(Ticked(MenuItem::German1));
  for (const MenuCaption& entry : MenuCaptions) {
    EXPECT_EQ(Caption(entry.item), entry.caption.english) << Name(entry.item);
  }
  // The loops compare with the MenuCaptions table; these fixed strings also pin some of its words.
  // The language names stay the same in both languages.
  EXPECT_EQ(Caption(MenuItem::English1), "English");
  EXPECT_EQ(Caption(MenuItem::German1), "Deutsch");
  EXPECT_EQ(Caption(MenuItem::Quit1), "Quit both Tachlyn and LFS");

  core.Click(MenuItem::German1);
  EXPECT_EQ(settings().Language, 2);
  EXPECT_EQ(Caption(MenuItem::English1), "English");
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn und LFS beenden");
}

TEST_F(MenuTest, QuitCaptionFollowsTheTickedQuitItem) {
  // The file holds no line about quitting, so the first caption shows the default, which ends both
  // programs.
  StartIn("2");
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn und LFS beenden");
  core.Click(MenuItem::erminateonlyTachlyn1);
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn beenden");
  EXPECT_FALSE(settings().QuitLfsWithDisplay);
  EXPECT_FALSE(Ticked(MenuItem::erminatebothLFSandTachlyn1));
  core.Click(MenuItem::erminatebothLFSandTachlyn1);
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn und LFS beenden");
  EXPECT_TRUE(settings().QuitLfsWithDisplay);
}

TEST_F(MenuTest, StartItemsAreOneRadioGroupBesideTheScreensaverItem) {
  WriteIniWithLfs("1", "Prevent screensaver=1\n");
  Start();
  // Drops the calls of the start-up, so that the last check sees only what the clicks caused.
  core.log.Take();
  core.Click(MenuItem::StartonlyTachlyn1);
  EXPECT_FALSE(settings().LoadLfsAtStart);
  EXPECT_TRUE(Ticked(MenuItem::StartonlyTachlyn1));
  EXPECT_FALSE(Ticked(MenuItem::StartLFSatTachlynstart1));
  EXPECT_TRUE(Ticked(MenuItem::Preventscreensaver1));
  core.Click(MenuItem::StartLFSatTachlynstart1);
  EXPECT_TRUE(settings().LoadLfsAtStart);
  EXPECT_FALSE(Ticked(MenuItem::StartonlyTachlyn1));
  EXPECT_TRUE(Ticked(MenuItem::Preventscreensaver1));
  EXPECT_TRUE(Calls({"startsim"}).empty()) << "no start of the simulator until the next start";
}

}  // namespace
}  // namespace tachlyn
