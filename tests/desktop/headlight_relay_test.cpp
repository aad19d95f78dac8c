/*
 * Checks how the lights bit of the gauge records becomes a key press in the simulator, and how the
 * hotkey for it is edited. A rising edge of the bit starts the timer tmDauerlicht, and the key
 * goes out only when that timer ticks. No real time passes: the tests call Tick themselves and
 * read the key messages from the platform log, which is emptied by each Take. The later tests
 * type, delete or paste in the edit field and check that field and setting agree.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "headless/headless_core.h"
#include "support/datagrams.h"

namespace tachlyn {
namespace {

using Lines = std::vector<std::string>;

class HeadlightRelayTest : public ::testing::Test {
 protected:
  // Key messages need a simulator window when the delay ends, so it is present unless a test takes
  // it away.
  HeadlightRelayTest() { core.desktop.simulator_window = true; }

  // One gauge record, newer than the last one, with or without the lights bit.
  void Record(bool lights) {
    core.Datagram(testing::Gauge(
        {.time = ++time_, .flags = lights ? sim::flags::kHeadlights : std::uint16_t{0}}));
  }
  // The platform calls that are key messages.
  Lines Keys() {
    // Take empties the log, so lines of other kinds, such as "raisesim", are dropped for good, and
    // a second call returns only newer keys.
    Lines keys;
    for (std::string& line : core.log.Take()) {
      if (line.starts_with("key")) keys.push_back(std::move(line));
    }
    return keys;
  }

  HeadlessCore core;

 private:
  std::uint32_t time_ = 0;
};

// The lights stay on for three records but rise only once. 0x34 is the code of "4", the hotkey at
// start; the second tick shows that nothing is left pending.
TEST_F(HeadlightRelayTest, ARisingEdgeSendsOneKeyDownWhenTheDelayEnds) {
  Record(false);
  Record(true);
  Record(true);
  Record(true);
  EXPECT_TRUE(Keys().empty());
  core.Tick(Timer::tmDauerlicht);
  EXPECT_EQ(Keys(), Lines{"keydown 0x34"});
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
  core.Tick(Timer::tmDauerlicht);
  EXPECT_TRUE(Keys().empty());
}

// Two rising edges come before the first tick and give a single key, because the delay is already
// running at the second.
TEST_F(HeadlightRelayTest, EdgesWhileWaitingAddNothingAndLaterEdgesFireAgain) {
  Record(true);  // the first record after start counts as a rising edge
  Record(false);
  Record(true);
  core.Tick(Timer::tmDauerlicht);
  EXPECT_EQ(Keys(), Lines{"keydown 0x34"});

  Record(false);
  Record(true);
  core.Tick(Timer::tmDauerlicht);
  EXPECT_EQ(Keys(), Lines{"keydown 0x34"});
}

// The switch is on at start, so one click turns it off.
TEST_F(HeadlightRelayTest, SwitchedOffTheLightsOnlyShowTheLamp) {
  core.app.imgDSClick();
  Record(true);
  EXPECT_TRUE(core.view.IsVisible(Picture::imgLicht));
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
}

// The window vanishes between the edge and the tick, so its presence has to be checked when the
// delay ends; the timer must stop even though no key was sent.
TEST_F(HeadlightRelayTest, WithoutTheSimulatorTheDelayEndsSilently) {
  Record(true);
  core.desktop.simulator_window = false;
  core.Tick(Timer::tmDauerlicht);
  EXPECT_TRUE(Keys().empty());
  EXPECT_FALSE(core.view.TimerEnabled(Timer::tmDauerlicht));
}

// 0x4C is "L", where the stored "l" would be 0x6C. Press and release must use the same code, or
// the key would stay down in the simulator.
TEST_F(HeadlightRelayTest, QuitReleasesTheKeyOfTheUpperCasedHotkey) {
  core.app.context().state.settings.LightHotkey = "l";
  Record(true);
  core.Tick(Timer::tmDauerlicht);
  core.app.Quit1Click();
  EXPECT_EQ(Keys(), (Lines{"keydown 0x4C", "keyup 0x4C"}));
}

TEST_F(HeadlightRelayTest, TheSwitchTurnsAndShowsTheOtherPicture) {
  // A reference, so the checks after the second click see the new index.
  const auto& picture = core.view.picture(Picture::imgDS);
  core.app.imgDSClick();
  EXPECT_EQ(core.app.context().state.ImageDsTag, 0);
  EXPECT_EQ(picture.image_list, static_cast<int>(ImageList::ImageList2));
  EXPECT_EQ(picture.index, 1);
  core.app.imgDSClick();
  EXPECT_EQ(core.app.context().state.ImageDsTag, 1);
  EXPECT_EQ(picture.index, 0);
  // Each click hands the keyboard back to the simulator; nothing is sent to it.
  EXPECT_EQ(core.log.Take(), (Lines{"raisesim", "cursor 640 -20", "raisesim", "cursor 640 -20"}));
}

TEST_F(HeadlightRelayTest, StartUpSetsTheSwitchFromTheSetting) {
  Arrangement arrangement(core.app.context());
  HeadlightRelay relay(core.app.context(), arrangement);
  // Starts with false because the state is already 1 at start; true first would pass without any
  // effect.
  relay.StartUp(false);
  EXPECT_EQ(core.app.context().state.ImageDsTag, 0);
  EXPECT_EQ(core.view.picture(Picture::imgDS).index, 1);
  relay.StartUp(true);
  EXPECT_EQ(core.app.context().state.ImageDsTag, 1);
  EXPECT_EQ(core.view.picture(Picture::imgDS).index, 0);
}

struct TypingCase {
  std::string label;
  std::u32string typed;
  int caret_before = 0;  // where the caret stands in "4" before typing
  std::string hotkey;    // Edit1 and LightHotkey afterwards
  std::string key_down;  // what the relay then sends
};

void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.label; }

class HotkeyTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(HotkeyTyping, KeepsOneValidCharacterAsTyped) {
  const TypingCase& c = GetParam();
  HeadlessCore core;
  core.desktop.simulator_window = true;
  // Matters for the replaced character: at 0 the new one lands before the "4", at 1 after it, and
  // in both cases only the new one may remain.
  core.view.SetEditCaret(c.caret_before);
  for (const char32_t character : c.typed)
    core.Type(character);

  EXPECT_EQ(core.view.EditText(), c.hotkey);
  EXPECT_EQ(core.app.context().state.settings.LightHotkey, c.hotkey);
  EXPECT_EQ(core.view.EditCaret(), 1);

  // Starts the delay directly, without a record, since only the key code matters here.
  core.view.SetTimerEnabled(Timer::tmDauerlicht, true);
  core.log.Take();
  core.Tick(Timer::tmDauerlicht);
  EXPECT_EQ(core.log.Take(), Lines{c.key_down});
}

// In the row "q9" the q first replaces the "4" and is then replaced itself, so the key is 0x39.
// Discarded characters leave "4" and its 0x34.
INSTANTIATE_TEST_SUITE_P(
    Edit1, HotkeyTyping,
    ::testing::Values(
        TypingCase{"lower_case_l_stays_lower_case", U"l", 0, "l", "keydown 0x4C"},
        TypingCase{"e_is_discarded", U"e", 1, "4", "keydown 0x34"},
        TypingCase{"lower_case_umlaut_is_discarded", U"\u00F6", 1, "4", "keydown 0x34"},
        TypingCase{"upper_case_umlaut_is_its_cp1252_byte", U"\u00D6", 1, "\u00D6", "keydown 0xD6"},
        TypingCase{"control_characters_are_discarded", U"\b\r\x1B\x16", 1, "4", "keydown 0x34"},
        TypingCase{"typed_after_the_old_one_replaces_it", U"A", 1, "A", "keydown 0x41"},
        TypingCase{"second_character_replaces_the_first", U"q9", 1, "9", "keydown 0x39"}),
    [](const auto& row) { return row.param.label; });

// The field is empty for a moment after the deletion; the last valid hotkey fills it again, here
// "k" and not the "4" from the start.
TEST(HotkeyInput, DeletingTheCharacterBringsBackTheHotkey) {
  HeadlessCore core;
  core.Type(U'k');
  core.DeleteText();
  EXPECT_EQ(core.view.EditText(), "k");
  EXPECT_EQ(core.app.context().state.settings.LightHotkey, "k");
}

// The text is set without key presses, so Edit1Change alone has to reject it and restore the "4".
TEST(HotkeyInput, APastedInvalidCharacterNeverBecomesTheHotkey) {
  HeadlessCore core;
  core.view.SetEditText("\u20AC");  // the euro sign, pasted: Edit1KeyPress never saw it
  core.app.Edit1Change();
  EXPECT_EQ(core.view.EditText(), "4");
  EXPECT_EQ(core.app.context().state.settings.LightHotkey, "4");
}

}  // namespace
}  // namespace tachlyn
