/*
 * Drives the strip's menu through a started core: a test writes Tachlyn.ini, starts the program,
 * clicks items and then compares captions, ticks and settings. A click must change all three
 * together, so the tests look at more than one of them after it. The size tests also change the
 * screen's scale and check the window's height and bottom edge.
 */
#include "app/menu.h"

#include <gtest/gtest.h>

#include "app/frame_fixture.h"
#include "app/texts.h"

namespace tachlyn {
namespace {

class MenuTest : public testing::FrameTest {
 protected:
  void StartIn(std::string_view language) {
    // The language goes into the file before Start, because the captions are first checked right
    // after the start, with no click in between.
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
  // The loops compare with MenuCaptions, so a wrong text in that table could pass them. These
  // literals pin the wording itself, and show that the language items keep their own names in both
  // languages.
  EXPECT_EQ(Caption(MenuItem::English1), "English");
  EXPECT_EQ(Caption(MenuItem::German1), "Deutsch");
  EXPECT_EQ(Caption(MenuItem::Quit1), "Quit both Tachlyn and LFS");

  core.Click(MenuItem::German1);
  EXPECT_EQ(settings().Language, 2);
  EXPECT_EQ(Caption(MenuItem::English1), "English");
  EXPECT_EQ(Caption(MenuItem::Quit1), "Tachlyn und LFS beenden");
}

TEST_F(MenuTest, QuitCaptionFollowsTheTickedQuitItem) {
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
  // Drops what the start logged, so that the startsim check at the end sees the two clicks alone.
  core.log.Take();
  core.Click(MenuItem::StartonlyTachlyn1);
  EXPECT_FALSE(settings().LoadLfsAtStart);
  EXPECT_TRUE(Ticked(MenuItem::StartonlyTachlyn1));
  EXPECT_FALSE(Ticked(MenuItem::StartLFSatTachlynstart1));
  // The screensaver item was ticked by the file. It must stay ticked, since it is no member of the
  // radio group that the click switches.
  EXPECT_TRUE(Ticked(MenuItem::Preventscreensaver1));
  core.Click(MenuItem::StartLFSatTachlynstart1);
  EXPECT_TRUE(settings().LoadLfsAtStart);
  EXPECT_FALSE(Ticked(MenuItem::StartonlyTachlyn1));
  EXPECT_TRUE(Ticked(MenuItem::Preventscreensaver1));
  EXPECT_TRUE(Calls({"startsim"}).empty()) << "no start of the simulator until the next start";
}

// The strip's size at the start: the stored one, else the screen's scale, with its item ticked.
TEST_F(MenuTest, TheStripStartsAtTheStoredSizeOrTheScreensScale) {
  struct Case {
    const char* stored;
    double screen_scale;
    double scale;
    MenuItem ticked;
    int rows;
  };
  // Rows are the design's 105 times the scale, rounded to the nearest: 105 * 1.5 = 157.5 gives
  // 158, and 105 * 1.25 = 131.25 gives 131. A stored size wins over the screen's scale; an unknown
  // word such as "huge" counts as Auto.
  const Case cases[] = {
      {"", 1.0, 1.0, MenuItem::SizeAuto1, 105},
      {"", 1.5, 1.5, MenuItem::SizeAuto1, 158},
      {"", 0.75, 1.0, MenuItem::SizeAuto1, 105},  // never below the design's size
      {"Size=125\n", 2.0, 1.25, MenuItem::Size125percent1, 131},
      {"Size=200\n", 1.0, 2.0, MenuItem::Size200percent1, 210},
      {"Size=huge\n", 2.0, 2.0, MenuItem::SizeAuto1, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " at " + std::to_string(c.screen_scale));
    WriteIniWithLfs("1", "Load LFS at start=0\n[Display]\n" + std::string(c.stored));
    // A core of its own for each case, with the screen's scale set before FormCreate, since the
    // starting size is what is tested.
    HeadlessCore fresh;
    fresh.environment.folder = folder.Folder();
    fresh.view.screen_scale = c.screen_scale;
    fresh.app.FormCreate();
    EXPECT_EQ(fresh.view.Scale(), c.scale);
    for (const SizeItem& entry : kSizeItems) {
      EXPECT_EQ(fresh.view.menu(entry.item).checked, entry.item == c.ticked) << Name(entry.item);
    }
    EXPECT_EQ(fresh.view.WindowPlace().height, c.rows);
  }
}

// A chosen size holds whatever the screen does; Auto follows the screen from then on.
TEST_F(MenuTest, ChoosingASizeDocksTheStripAnewAndAutoFollowsTheScreen) {
  StartIn("1");
  // Taken before any size is chosen: the strip must grow and shrink upwards from this bottom edge.
  const int bottom = core.view.WindowPlace().top + core.view.WindowPlace().height;
  const auto docked = [this, bottom](int rows) {
    const WindowRect place = core.view.WindowPlace();
    return place.height == rows && place.top + place.height == bottom;
  };
  core.Click(MenuItem::Size150percent1);
  EXPECT_EQ(settings().Size, StripSize::Percent150);
  EXPECT_TRUE(Ticked(MenuItem::Size150percent1));
  EXPECT_FALSE(Ticked(MenuItem::SizeAuto1));
  EXPECT_TRUE(docked(158));

  core.view.screen_scale = 2.0;
  core.app.ScreenScaleChanged();
  EXPECT_EQ(core.view.Scale(), 1.5);

  core.Click(MenuItem::SizeAuto1);
  EXPECT_EQ(settings().Size, StripSize::Auto);
  EXPECT_FALSE(Ticked(MenuItem::Size150percent1));
  // Auto takes up at once the scale of 2.0 that the chosen 150 percent had held off: 105 * 2 = 210
  // rows.
  EXPECT_TRUE(docked(210));
  core.view.screen_scale = 1.25;
  core.app.ScreenScaleChanged();
  EXPECT_TRUE(docked(131));
}

}  // namespace
}  // namespace tachlyn
