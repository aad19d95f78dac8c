/*
 * A StripState holds what the strip shows, and these tests check the two JSON texts made from it:
 * StateJson writes everything, ChangeJson only what differs between two states. A new state
 * carries the values of the design, so one that was just constructed serves as the "before" of
 * most comparisons. The texts are matched to the character, which makes the order of the sections
 * and the fields left out part of what is tested.
 */
#include "dashboard/strip_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tachlyn {
namespace {

TEST(StripStateTest, WholeStateStartsFromTheDesignAndNamesEveryComponent) {
  const std::string json = StateJson(StripState());
  // The parts lie at the beginnings and ends of the sections, so their closing braces also show in
  // which order the sections follow one another.
  for (const std::string part : {
           R"({"labels":{"lblFuel":{"text":"","colour":"#000080","visible":true},)",
           R"("Label3":{"text":"Ø","colour":"#000080","visible":true})",
           R"("lblUhrzeit":{"text":"00:00","colour":"#008a00","visible":true})",
           R"("lblMachText":{"text":"Mach: 00.0","colour":"#000080","visible":false}},)",
           // A picture with nothing loaded has no list and index.
           R"("pictures":{"Image4":{"visible":true},"imgMach":{"visible":false},)",
           R"("gauges":{"gFuel":{"progress":1,"colour":"#8ab9ec","visible":true},)",
           R"("gTurbo":{"progress":0,"colour":"#8ab9ec","visible":false}},)",
           R"("grid":{"cells":[[0,0,""],[1,0,""],)",
           R"([5,5,""]],"widths":[64,64,64,64,64,64],"selected":1}})",
       }) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(json.back(), '}');
}

TEST(StripStateTest, ChangeHoldsOnlyWhatDiffersAtEveryLevel) {
  struct Case {
    const char* name;
    std::function<void(StripState&)> change;
    std::string json;
  };
  // The first case sets the text that lblGear has by design. That is no change, and the result is
  // an empty string, not an empty object.
  const Case cases[] = {
      {"nothing", [](StripState& s) { s.SetCaption(Label::lblGear, "0"); }, ""},
      {"caption", [](StripState& s) { s.SetCaption(Label::lblGear, "3"); },
       R"({"labels":{"lblGear":{"text":"3"}}})"},
      {"font colour and visibility",
       [](StripState& s) {
         s.SetFontColor(Label::lblSpeedFG, colours::kRed);
         s.SetVisible(Label::lblMachText, true);
       },
       R"({"labels":{"lblSpeedFG":{"colour":"#ff0000"},"lblMachText":{"visible":true}}})"},
      {"first picture loaded",
       [](StripState& s) { s.SetPicture(Picture::imgLicht, ImageList::ImageList2, 1); },
       R"({"pictures":{"imgLicht":{"list":"ImageList2","index":1}}})"},
      {"picture shown", [](StripState& s) { s.SetVisible(Picture::imgS1, true); },
       R"({"pictures":{"imgS1":{"visible":true}}})"},
      {"gauge progress and back colour",
       [](StripState& s) {
         // 250 is held to 100. In the next case -5 on gFuel ends at 1, the value it has by design,
         // so nothing is written.
         s.SetProgress(Gauge::gGas, 250);
         s.SetBackColor(Gauge::gGas, colours::kYellow);
       },
       R"({"gauges":{"gGas":{"progress":100,"colour":"#ffff00"}}})"},
      {"progress clamped to the value it had",
       [](StripState& s) { s.SetProgress(Gauge::gFuel, -5); }, ""},
      {"cells, outside the grid ignored",
       [](StripState& s) {
         // Both indices run from 0 to 5; a cell at 6 or -1 is dropped without an error.
         s.SetCell(2, 3, "1.");
         s.SetCell(0, 5, "x");
         s.SetCell(6, 0, "outside");
         s.SetCell(0, -1, "outside");
       },
       R"({"grid":{"cells":[[2,3,"1."],[0,5,"x"]]}})"},
      {"one width sends every width",
       [](StripState& s) {
         // The five widths left at 64 are sent along. Column 9 does not exist and adds nothing.
         s.SetColumnWidth(4, 80);
         s.SetColumnWidth(9, 80);
       },
       R"({"grid":{"widths":[64,64,64,64,80,64]}})"},
      {"selected row", [](StripState& s) { s.SetSelectedRow(3); }, R"({"grid":{"selected":3}})"},
      {"every kind at once",
       [](StripState& s) {
         // Sections keep the order labels, pictures, gauges, grid whatever the order of the calls,
         // and one without a change is left out, as the cases above show.
         s.SetCaption(Label::lblRunden, "12");
         s.SetVisible(Picture::imgTC, true);
         s.SetVisible(Gauge::gTurbo, true);
         s.SetCell(1, 1, "Ann");
       },
       R"({"labels":{"lblRunden":{"text":"12"}},"pictures":{"imgTC":{"visible":true}},)"
       R"("gauges":{"gTurbo":{"visible":true}},"grid":{"cells":[[1,1,"Ann"]]}})"},
  };
  for (const Case& c : cases) {
    StripState after;
    c.change(after);
    EXPECT_EQ(ChangeJson(StripState(), after), c.json) << c.name;
  }
}

TEST(StripStateTest, ChangeOfALoadedPictureSendsOnlyItsNewIndex) {
  StripState before;
  // Loaded on both sides, so the list is the same and only the index differs. A first load has to
  // send both.
  before.SetPicture(Picture::imgLicht, ImageList::ImageList2, 0);
  StripState after = before;
  // The setter returns whether it changed anything, so the same call repeated gives false.
  EXPECT_TRUE(after.SetPicture(Picture::imgLicht, ImageList::ImageList2, 1));
  EXPECT_FALSE(after.SetPicture(Picture::imgLicht, ImageList::ImageList2, 1));
  EXPECT_EQ(ChangeJson(before, after), R"({"pictures":{"imgLicht":{"index":1}}})");
}

TEST(StripStateTest, TextsAreEscapedForJsonAndKeptAsUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"Ø 1/2 € 😀 Größe", "\"Ø 1/2 € 😀 Größe\""},
      {R"(say "hi" \o/)", R"("say \"hi\" \\o/")"},
      {"line\nbreak\rtab\t", R"("line\nbreak\rtab\t")"},
      {std::string("nul\0bell\x07unit\x1f", 14), R"("nul\u0000bell\u0007unit\u001f")"},
      {"event: x\n\ndata: y", R"("event: x\n\ndata: y")"},
  };
  for (const Case& c : cases) {
    StripState after;
    after.SetCaption(Label::lblStrecke, c.text);
    EXPECT_EQ(ChangeJson(StripState(), after),
              R"({"labels":{"lblStrecke":{"text":)" + c.json + "}}}")
        << c.json;
  }
}

}  // namespace
}  // namespace tachlyn
