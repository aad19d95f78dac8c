// The Win32 window built from resources/Form1.ui: every component with its place, look and
// initial state, the grid and the edit box, the timers and the popup menu.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "dashboard/form1_design.h"
#include "dashboard/win32/form1_layout.h"
#include "form1_expected.h"
#include "win32_fixture.h"

namespace tachlyn {
namespace {

using namespace testing::form1;
using testing::Snapshot;
using Form1Test = testing::Win32WindowTest;

// The expected tables and the window's layout use different box types; converting lets one
// comparison cover all four numbers.
win32::layout::Box ToBox(const Box& box) { return {box.x, box.y, box.width, box.height}; }

// The face, height and weight of the font as the system made it.
struct RealizedFont {
  std::wstring face;
  // GetObjectW reports the attributes the font was created with, so height and weight are the
  // requested ones, while the face is the one the system chose.
  LOGFONTW asked{};
};
RealizedFont Realized(HFONT font) {
  RealizedFont realized;
  GetObjectW(font, sizeof(realized.asked), &realized.asked);
  const win32::UniqueDc dc = win32::CreateMemoryDc();
  // GetTextFaceW names the face of the font selected into a device context, so the font has to be
  // selected first. Being declared after the context, the selection is also destroyed before it.
  const win32::Selected selected(dc.get(), font);
  std::array<wchar_t, LF_FACESIZE> face{};
  GetTextFaceW(dc.get(), static_cast<int>(face.size()), face.data());
  realized.face = face.data();
  return realized;
}

// Two colours alike but for the edge smoothing of the artwork's renderer.
bool Near(Colour a, Colour b) {
  // Compares the three colour bytes one by one and ignores the top byte. A difference of 16 still
  // passes: 0x20 and 0x30 are near, 0x20 and 0x31 are not.
  for (int shift = 0; shift < 24; shift += 8) {
    const int difference =
        static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (difference > 16 || difference < -16) return false;
  }
  return true;
}

TEST_F(Form1Test, IsTheBorderlessStripOfItsDesign) {
  std::array<wchar_t, 64> text{};
  GetClassNameW(window.Handle(), text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(std::wstring(text.data()), L"TForm1");
  GetWindowTextW(window.Handle(), text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(std::wstring(text.data()), L"Tachlyn1E2");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_POPUP);
  // WS_CAPTION includes the WS_BORDER bit, so this rules out a thin border as well as a title bar.
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_HSCROLL | WS_VSCROLL));
  RECT client{};
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, 1280);
  EXPECT_EQ(client.bottom, 105);
  // Wider than its design, the window shows its colour right of the components.
  view.PlaceWindow({0, 0, 1400, 105});
  EXPECT_EQ(Snapshot(window, 1400).At(1350, 50), colours::kWindow);
}

// Shown after the start-up has handed the keyboard to the simulator: the strip does not take it
// back (a key meant for the simulator would land in Edit1), and it is the program's own strip
// that a second start looks for.
TEST_F(Form1Test, IsShownWithoutTakingTheKeyboardAndMarkedAsTheStrip) {
  const HWND simulator = CreateWindowExW(0, L"STATIC", L"Live for Speed", WS_OVERLAPPEDWINDOW, 0, 0,
                                         200, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(simulator, nullptr);
  ShowWindow(simulator, SW_SHOW);
  SetForegroundWindow(simulator);
  ASSERT_EQ(GetActiveWindow(), simulator);

  window.Show();
  EXPECT_NE(IsWindowVisible(window.Handle()), FALSE);
  EXPECT_EQ(GetActiveWindow(), simulator);
  EXPECT_NE(GetFocus(), window.EditBox());
  EXPECT_EQ(GetPropW(window.Handle(), Win32Form1Window::kStripMark), window.Handle());
  DestroyWindow(simulator);
}

TEST_F(Form1Test, EveryLabelHasItsPlaceLookAndDesignState) {
  for (const Label id : kAllLabels) {
    SCOPED_TRACE(std::string(Name(id)));
    const win32::DashLabel& label = window.LabelOf(id);
    // The expected and the design tables are indexed by the enum's value, so their rows have to
    // keep the order of the enum.
    const LabelLayout& layout = kLabelLayouts[static_cast<std::size_t>(id)];
    const design::LabelDesign& design = design::kLabels[static_cast<std::size_t>(id)];
    EXPECT_EQ(label.Caption(), design.caption);
    EXPECT_EQ(label.Visible(), design.visible);
    EXPECT_EQ(label.TextColour(), design.font_colour);

    const win32::layout::Box& box = label.Box();
    EXPECT_EQ(box.top, layout.y);
    // A label that is not fixed takes its size from its caption and font, so only its anchored
    // edge and its height can be checked.
    if (layout.sizing == kFixed) {
      EXPECT_EQ(box, ToBox({layout.x, layout.y, layout.width, layout.height}));
    } else {
      // For a right-aligned label the expected x is the right edge: with x 100 and a width of 30,
      // the box has to start at 70.
      EXPECT_EQ(layout.align == R ? box.left + box.width : box.left, layout.x);
      EXPECT_EQ(box.height, label.Font().height);
    }

    const RealizedFont font = Realized(label.Font().handle.get());
    EXPECT_EQ(font.asked.lfWeight >= FW_BOLD, layout.bold);
    if (layout.family == kArial) {
      // A negative lfHeight asks for a character height, a positive one for a cell height that
      // includes internal leading; hence the minus sign.
      EXPECT_EQ(font.asked.lfHeight, -layout.character_height);
    } else {
      // The seven-segment face comes from the program's resources, whatever the system has.
      EXPECT_EQ(font.face, L"DSEG7 Classic");
      // This face may be made smaller than the design's character height, but not larger.
      EXPECT_LE(-font.asked.lfHeight, layout.character_height);
    }
  }
}

// An opaque label fills its box with its back colour; a transparent one leaves what is beneath
// (the unlit digits of the background under lblDrehZahlFG).
TEST_F(Form1Test, OpaqueLabelsFillTheirBoxes) {
  for (const Label id : {Label::lblFuelWarning1, Label::lblDisplay2, Label::lblDrehZahlFG}) {
    SCOPED_TRACE(std::string(Name(id)));
    const LabelLayout& layout = kLabelLayouts[static_cast<std::size_t>(id)];
    view.SetVisible(id, true);
    // Without a caption no glyph covers the box, so an opaque label has to show its back colour in
    // every single pixel.
    view.SetCaption(id, "");
    const Snapshot shown(window);
    const win32::layout::Box& box = window.LabelOf(id).Box();
    const int filled = shown.Count(box, layout.back);
    if (layout.opaque) {
      EXPECT_EQ(filled, box.width * box.height);
    } else {
      // What lies beneath may partly have the same colour, so the count need not be zero, just
      // short of the full box.
      EXPECT_LT(filled, box.width * box.height);
    }
  }
}

TEST_F(Form1Test, EveryPictureHasItsPlaceAndArtwork) {
  for (const Picture id : kAllPictures) {
    SCOPED_TRACE(std::string(Name(id)));
    win32::DashPicture& picture = window.PictureOf(id);
    const PictureLayout& layout = kPictureLayouts[static_cast<std::size_t>(id)];
    EXPECT_EQ(picture.Box(), ToBox(layout.box));
    const bool visible = std::find(design::kVisiblePictures.begin(), design::kVisiblePictures.end(),
                                   id) != design::kVisiblePictures.end();
    EXPECT_EQ(picture.Visible(), visible);
    // This has to be an assertion that ends the test: the size checks below dereference Shown(),
    // which may be null if the artwork is missing.
    ASSERT_EQ(picture.Shown() != nullptr && picture.Shown()->handle, layout.artwork);
    if (!layout.artwork || id == Picture::Image4 || id == Picture::imgMach) continue;

    // A lamp is drawn over its unlit twin: it has the size of its box, its corners show the
    // strip as the background does, and inside it the lamp is lit.
    EXPECT_EQ(picture.Shown()->width, layout.box.width);
    EXPECT_EQ(picture.Shown()->height, layout.box.height);
    // The same spot is captured without and with the lamp, so the comparison needs no stored
    // image. The picture is hidden again afterwards to keep it out of the snapshots of the
    // pictures that follow.
    view.SetVisible(id, false);
    const Snapshot dark(window);
    view.SetVisible(id, true);
    const Snapshot lit(window);
    view.SetVisible(id, false);
    const Box& box = layout.box;
    for (const POINT corner :
         {POINT{box.x, box.y}, POINT{box.x + box.width - 1, box.y + box.height - 1}}) {
      EXPECT_TRUE(Near(lit.At(corner.x, corner.y), dark.At(corner.x, corner.y)))
          << std::hex << lit.At(corner.x, corner.y) << " " << dark.At(corner.x, corner.y);
    }
    // Counts the pixels that have the unlit colour of the box's centre. A count equal to the area
    // would mean one flat, unlit patch.
    EXPECT_NE(lit.Count(ToBox(box), dark.At(box.x + box.width / 2, box.y + box.height / 2)),
              box.width * box.height);
  }
  // The Mach patch is taller than its box and clipped; it has the window colour.
  view.SetVisible(Picture::imgMach, true);
  EXPECT_EQ(window.PictureOf(Picture::imgMach).Shown()->height, 65);
  EXPECT_EQ(Snapshot(window).At(790, 70), colours::kWindow);
}

TEST_F(Form1Test, EveryGaugeHasItsPlaceColoursAndRange) {
  for (const Gauge id : kAllGauges) {
    SCOPED_TRACE(std::string(Name(id)));
    const win32::DashGauge& gauge = window.GaugeOf(id);
    const design::GaugeDesign& design = design::kGauges[static_cast<std::size_t>(id)];
    EXPECT_EQ(gauge.Box(), ToBox(kGaugeBoxes[static_cast<std::size_t>(id)]));
    EXPECT_EQ(gauge.BackColour(), colours::kWindow);
    // The gauge starts empty at its minimum. It is then set to its maximum, where the filled part
    // covers the centre whichever way the gauge grows.
    EXPECT_EQ(gauge.Progress(), design.minimum);
    EXPECT_EQ(gauge.Visible(), design.visible);
    view.SetVisible(id, true);
    view.SetProgress(id, design.maximum);
    const win32::layout::Box& box = gauge.Box();
    EXPECT_EQ(Snapshot(window).At(box.left + box.width / 2, box.top + box.height / 2),
              design.fore_colour);
  }
}

TEST_F(Form1Test, GridIsTheSixBySixStandingsTable) {
  win32::DashGrid& grid = window.Grid();
  for (int row = 0; row < kGridRows; ++row) {
    const RECT cell = grid.CellRect(0, row);
    // Rows are 14 pixels apart from 8 down: row 1 starts at 8 + 14 = 22 and row 5 at 8 + 70 = 78,
    // the tops of the two strips examined below.
    EXPECT_EQ(cell.top, 8 + 14 * row);
    EXPECT_EQ(cell.left, 16);
    EXPECT_EQ(grid.CellRect(1, row).left, 16 + 64);
  }
  EXPECT_EQ(grid.SelectedRow(), 1);
  // The heading row is fixed: it cannot be selected.
  view.SetSelectedRow(0);
  EXPECT_EQ(grid.SelectedRow(), 1);
  // Navy text on the window colour, no lines; the selected row highlighted.
  view.SetSelectedRow(5);
  view.SetCell(1, 1, "Anna Berg");
  view.SetCell(1, 5, "Ida Jung");
  const Snapshot snapshot(window);
  const win32::layout::Box first{16, 22, 265, 14};
  const win32::layout::Box selected{16, 78, 265, 14};
  // How many pixels the glyphs cover depends on font rendering, so the text needs just one navy
  // pixel and the background more than half of the strip.
  EXPECT_GT(snapshot.Count(first, colours::kNavy), 0);
  EXPECT_GT(snapshot.Count(first, colours::kWindow), first.width * first.height / 2);
  EXPECT_GT(snapshot.Count(selected, GetSysColor(COLOR_HIGHLIGHT)),
            selected.width * selected.height / 2);
}

TEST_F(Form1Test, EditBoxIsANativeControlOfItsDesign) {
  HWND edit = window.EditBox();
  RECT place{};
  GetWindowRect(edit, &place);
  // GetWindowRect answers in screen coordinates, while the design counts from the window's corner.
  // A RECT is laid out as two points, so both corners are converted in one call.
  MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 976);
  EXPECT_EQ(place.top, 80);
  EXPECT_EQ(place.right - place.left, 16);
  EXPECT_EQ(place.bottom - place.top, 17);
  EXPECT_EQ(view.EditText(), design::kEditText);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), design::kEditMaxLength);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_TRUE(style & ES_NOHIDESEL);
  EXPECT_FALSE(style & WS_BORDER);
}

TEST_F(Form1Test, ComponentsArePaintedInTheDesignOrder) {
  std::vector<std::string_view> painted;
  // Each step holds a kind and a row, and the row counts within that kind's own table. Translating
  // the steps to names makes the three kinds comparable in a single list.
  for (const auto& step : win32::layout::kPaintOrder) {
    switch (step.kind) {
      case win32::layout::Kind::Label:
        painted.push_back(Name(win32::layout::kLabels[step.row].id));
        break;
      case win32::layout::Kind::Picture:
        painted.push_back(Name(win32::layout::kPictures[step.row].id));
        break;
      case win32::layout::Kind::Gauge:
        painted.push_back(Name(win32::layout::kGauges[step.row].id));
        break;
    }
  }
  // The grid and the edit box lie over all of them.
  painted.insert(painted.end(), {"StringGrid1", "Edit1"});
  EXPECT_EQ(painted, std::vector<std::string_view>(kPaintOrder.begin(), kPaintOrder.end()));
}

TEST_F(Form1Test, TimersHaveTheirDesignIntervalsAndAreStopped) {
  for (const Timer id : kAllTimers) {
    SCOPED_TRACE(std::string(Name(id)));
    EXPECT_EQ(view.TimerInterval(id), design::kTimerIntervals[static_cast<std::size_t>(id)]);
    // Creating the window must not start a timer; this is checked on the fixture's window before
    // the test changes anything.
    EXPECT_FALSE(view.TimerEnabled(id));
  }
}

TEST_F(Form1Test, PopupMenuHasEveryItemInOrderWithItsKind) {
  win32::PopupMenu& menu = window.Menu();
  // One counter for each item, as any item may be a parent; top-level entries use
  // next_top_position. Two top-level entries followed by two children of the second are expected
  // at 0, 1, 0 and 1. Separators take up a position too.
  std::array<UINT, kMenuItemNames.size()> next_position{};
  UINT next_top_position = 0;
  for (const MenuEntry& entry : kMenuStructure) {
    SCOPED_TRACE(std::string(Name(entry.item)));
    const bool top = entry.parent < 0;
    // The submenu is fetched from Windows through the parent's own holder and position, so the
    // nesting is checked against the real menu and not just against what the menu object reports.
    const HMENU holder =
        top ? menu.Handle()
            : GetSubMenu(menu.Holder(static_cast<MenuItem>(entry.parent)),
                         static_cast<int>(menu.Position(static_cast<MenuItem>(entry.parent))));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(menu.Holder(entry.item), holder);
    // A reference, so that the increment below advances the stored counter.
    UINT& position =
        top ? next_top_position : next_position[static_cast<std::size_t>(entry.parent)];
    EXPECT_EQ(menu.Position(entry.item), position++);

    MENUITEMINFOW info{};
    // GetMenuItemInfoW needs the structure's size beforehand and fills in just the members that
    // fMask names.
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    // TRUE makes the call look the item up by position instead of by command identifier.
    ASSERT_TRUE(GetMenuItemInfoW(holder, menu.Position(entry.item), TRUE, &info));
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, entry.kind == MenuKind::Separator);
    EXPECT_EQ((info.fType & MFT_RADIOCHECK) != 0, entry.kind == MenuKind::Radio);
    EXPECT_EQ(info.hSubMenu != nullptr, entry.kind == MenuKind::Submenu);
    EXPECT_FALSE(info.fState & MFS_CHECKED);
  }
}

}  // namespace
}  // namespace tachlyn
