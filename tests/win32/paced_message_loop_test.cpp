// The program's message loop under Wine with the strip, the link on port 61001 and the second
// screen's links window: while another loop dispatches the thread's messages for 3 s (the links
// window moved, its system menu open, a message box or the file dialog of the strip), the records
// that arrive are still read and the strip still painted at about its frame rate. Run under the UDP
// lock of the tests that use port 61001.
#include "app/win32/paced_message_loop.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "app/win32/second_screen_window.h"
#include "dashboard/win32/form1_window.h"
#include "link/win32/udp_endpoint.h"
#include "link/win32/win32_link.h"

namespace tachlyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kListenPort = 61001;
constexpr auto kModal = std::chrono::milliseconds(3000);
constexpr UINT kSendEveryMs = 10;  // a gauge record every 10 ms, as the simulator sends them
constexpr int kReadBeforeModal = 50;
constexpr const wchar_t* kBoxCaption = L"Tachlyn test box";  // of the box and the file dialog

// What happens on the thread, told from thread timers, which any loop dispatches.
struct Scene {
  Win32Form1Window strip;
  Win32Link link;
  win32::UdpEndpoint simulator;
  std::vector<std::string> links{"http://127.0.0.1:61080/?t=0"};
  SecondScreenWindow links_window{strip.Handle(), "Open this address:", links};
  int read = 0;
  // Counted while the modal loop ran.
  int sent_modal = 0;
  int read_modal = 0;
  int painted_modal = 0;
  bool modal = false;
  bool modal_done = false;
  Clock::duration modal_time{};
};

// A modal loop of the program's windows: how it starts (and runs until it ends), and how it is
// ended from outside.
struct ModalCase {
  const char* name;
  void (*run)(Scene&);
  void (*end)(Scene&);
};
void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }

const ModalCase kCases[] = {
    // From the keyboard (the system menu's "Move"): Windows' loop until Return.
    {"links_window_moved",
     [](Scene& scene) { SendMessageW(scene.links_window.Handle(), WM_SYSCOMMAND, SC_MOVE, 0); },
     [](Scene& scene) { PostMessageW(scene.links_window.Handle(), WM_KEYDOWN, VK_RETURN, 0); }},
    {"links_window_system_menu",
     [](Scene& scene) {
       const HWND links = scene.links_window.Handle();
       TrackPopupMenu(GetSystemMenu(links, FALSE), TPM_RETURNCMD, 200, 200, 0, links, nullptr);
     },
     [](Scene&) { EndMenu(); }},
    {"message_box_of_the_strip",
     [](Scene& scene) { MessageBoxW(scene.strip.Handle(), L"A report", kBoxCaption, MB_OK); },
     [](Scene&) { PostMessageW(FindWindowW(L"#32770", kBoxCaption), WM_COMMAND, IDOK, 0); }},
    {"file_dialog_of_the_strip",
     [](Scene& scene) {
       std::wstring file(MAX_PATH, L'\0');
       OPENFILENAMEW dialog{.lStructSize = sizeof(OPENFILENAMEW),
                            .hwndOwner = scene.strip.Handle(),
                            .lpstrFile = file.data(),
                            .nMaxFile = static_cast<DWORD>(file.size()),
                            .lpstrTitle = kBoxCaption,
                            .Flags = OFN_EXPLORER};
       GetOpenFileNameW(&dialog);
     },
     [](Scene&) { PostMessageW(FindWindowW(L"#32770", kBoxCaption), WM_COMMAND, IDCANCEL, 0); }},
};

Scene* scene = nullptr;
const ModalCase* modal_case = nullptr;

void CALLBACK SendRecord(HWND, UINT, UINT_PTR, DWORD) {
  if (scene->simulator.Send(std::vector<std::uint8_t>(92, 0x5A), kListenPort) && scene->modal) {
    ++scene->sent_modal;
  }
}

// Once records have come for a while, so that the program's loop polls them, runs the modal loop
// (inside this timer's dispatch, as a handler of the program would); ends the program's loop
// after it.
void CALLBACK StartModal(HWND, UINT, UINT_PTR id, DWORD) {
  if (scene->read < kReadBeforeModal) return;
  KillTimer(nullptr, id);
  const Clock::time_point start = Clock::now();
  scene->modal = true;
  modal_case->run(*scene);
  scene->modal = false;
  scene->modal_time = Clock::now() - start;
  scene->modal_done = true;
  PostQuitMessage(0);
}

void CALLBACK EndModal(HWND, UINT, UINT_PTR, DWORD) {
  static Clock::time_point started;
  if (!scene->modal) {
    started = Clock::now();
  } else if (Clock::now() - started >= kModal) {
    // Asked again until it ends: a key may come before the loop looks for it.
    modal_case->end(*scene);
  }
}

class ModalLoops : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalLoops, RecordsAreReadAndPaintedWhileAModalLoopRuns) {
  Scene here;
  scene = &here;
  modal_case = &GetParam();
  ASSERT_NE(here.strip.Handle(), nullptr);
  ASSERT_NE(here.links_window.Handle(), nullptr);
  ASSERT_EQ(here.link.ActivateListener(0), std::vector<std::string>{});
  here.strip.Show();
  here.link.SetReceiver([&here](std::span<const std::uint8_t>, std::uint16_t) {
    ++here.read;
    if (here.modal) ++here.read_modal;
    // Every record changes the strip.
    here.strip.Invalidate(RECT{0, 0, 100, 50});
  });
  here.strip.ObservePaints([&here] {
    if (here.modal) ++here.painted_modal;
  });
  const UINT_PTR sender = SetTimer(nullptr, 0, kSendEveryMs, &SendRecord);
  const UINT_PTR ender = SetTimer(nullptr, 0, 50, &EndModal);
  SetTimer(nullptr, 0, 50, &StartModal);

  const int code = win32::RunPacedMessageLoop(here.strip, here.link);
  KillTimer(nullptr, sender);
  KillTimer(nullptr, ender);
  scene = nullptr;

  EXPECT_EQ(code, 0);
  ASSERT_TRUE(here.modal_done) << "the modal loop never ran";
  EXPECT_GE(here.modal_time, kModal) << "the modal loop ended early";
  // About 300 records and 180 frames in 3 s; a loop that stops for the modal one reads and
  // paints none until it ends.
  EXPECT_GE(here.sent_modal, 100);
  EXPECT_GE(here.read_modal, here.sent_modal * 3 / 4)
      << here.read_modal << " of " << here.sent_modal << " records read during the modal loop";
  EXPECT_GE(here.painted_modal, 60) << here.painted_modal << " paints during the modal loop";
  // Still at most one paint a frame.
  EXPECT_LE(here.painted_modal, here.read_modal);
}

INSTANTIATE_TEST_SUITE_P(OfTheProgramsWindows, ModalLoops, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tachlyn
