// The message boxes of the Win32 dialogs, answered and closed by the test through their windows.
#include "app/win32/win32_dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "core/win32/wide_text.h"
#include "win32/message_loop.h"

namespace tachlyn {
namespace {

using testing::RunMessagesUntil;

// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;
// Message boxes wait 2-3 s under Wine before they return.
constexpr auto kBoxLimit = std::chrono::seconds(20);

// The message boxes of this process that show `text`.
std::vector<HWND> BoxesShowing(std::string_view text) {
  struct Search {
    std::wstring text;
    std::vector<HWND> found;
  } search{win32::Widen(text), {}};
  EnumWindows(
      [](HWND window, LPARAM parameter) {
        auto& [wanted, found] = *reinterpret_cast<Search*>(parameter);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        std::array<wchar_t, 512> shown{};
        if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
            GetDlgItemTextW(window, kMessageTextId, shown.data(), shown.size()) > 0 &&
            wanted == shown.data()) {
          found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool WaitForBoxes(std::string_view text, std::size_t count) {
  return RunMessagesUntil([&] { return BoxesShowing(text).size() == count; }, kBoxLimit);
}

TEST(Win32DialogsTest, AnErrorIsShownOnceWhileItsBoxIsOpen) {
  Win32Dialogs dialogs;
  dialogs.ReportError("Cannot listen on 127.0.0.1:61001: test one");
  ASSERT_TRUE(WaitForBoxes("Cannot listen on 127.0.0.1:61001: test one", 1));

  // Repeated while on screen: no second box. Another text gets its own.
  dialogs.ReportError("Cannot listen on 127.0.0.1:61001: test one");
  dialogs.ReportError("All 32 slots taken: test two");
  ASSERT_TRUE(WaitForBoxes("All 32 slots taken: test two", 1));
  EXPECT_EQ(BoxesShowing("Cannot listen on 127.0.0.1:61001: test one").size(), 1U);

  // Closed, it is shown again when it is reported again.
  const HWND first = BoxesShowing("Cannot listen on 127.0.0.1:61001: test one").front();
  PostMessageW(first, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitForBoxes("Cannot listen on 127.0.0.1:61001: test one", 0));
  EXPECT_TRUE(RunMessagesUntil(
      [&] {
        dialogs.ReportError("Cannot listen on 127.0.0.1:61001: test one");
        return BoxesShowing("Cannot listen on 127.0.0.1:61001: test one").size() == 1;
      },
      kBoxLimit));

  for (const std::string_view text :
       {"Cannot listen on 127.0.0.1:61001: test one", "All 32 slots taken: test two"}) {
    for (const HWND box : BoxesShowing(text))
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitForBoxes(text, 0));
  }
}

// The program ending while error boxes are open: the dialogs close the boxes and wait for their
// threads, so that none is left inside a box while the process ends. A report made just before
// the end, whose box may not be open yet, is closed as well.
TEST(Win32DialogsTest, ErrorBoxesStillOpenAreClosedWithTheDialogs) {
  {
    Win32Dialogs dialogs;
    dialogs.ReportError("Open at the end: one");
    ASSERT_TRUE(WaitForBoxes("Open at the end: one", 1));
    dialogs.ReportError("Open at the end: two");
  }
  EXPECT_TRUE(BoxesShowing("Open at the end: one").empty());
  EXPECT_TRUE(BoxesShowing("Open at the end: two").empty());
}

// The button that closes an information box is its answer.
TEST(Win32DialogsTest, InformAnswersTheButtonPressed) {
  const struct {
    Buttons buttons;
    int pressed;
    Answer answer;
  } cases[] = {
      {Buttons::Ok, IDOK, Answer::Ok},
      {Buttons::YesNo, IDYES, Answer::Yes},
      {Buttons::YesNo, IDNO, Answer::No},
  };
  Win32Dialogs dialogs;
  for (const auto& [buttons, pressed, answer] : cases) {
    const std::string text = "Press " + std::to_string(pressed);
    // The box blocks this thread: another one finds it and presses the button.
    std::jthread presser([&text, id = pressed](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        for (const HWND box : BoxesShowing(text))
          PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(id), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    EXPECT_EQ(dialogs.Inform(text, buttons), answer) << text;
  }
}

}  // namespace
}  // namespace tachlyn
